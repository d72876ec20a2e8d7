/*
 * Pins down how EventManager registers, fires, pauses and removes named callbacks, largely through
 * the exact log lines it writes. Callbacks come in two kinds, EventMgrNull without arguments and
 * EventMgr with a list of std::any, and the form of Invoke decides which kind is wanted. Each test
 * starts from a new instance. Captures are opened or cleared after the preparing calls, so the
 * expected lists hold only the lines of the calls under test.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/log/Log.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

class EventManagerTest : public ::testing::Test {
 protected:
  // Runs from the initializer of events, before the test body, so registrations or a pause left by
  // earlier code are gone. The reference must not be used once DestroyInstance has run again in
  // TearDown.
  static EventManager& Fresh() {
    EventManager::DestroyInstance();
    return *EventManager::Instance();
  }
  void TearDown() override { EventManager::DestroyInstance(); }
  EventManager& events = Fresh();
};

std::vector<std::pair<LogLevel, std::string>> Lines(const LogCapture& log) {
  std::vector<std::pair<LogLevel, std::string>> out;
  for (const auto& l : log.lines()) out.emplace_back(l.level, l.text);
  return out;
}

}  // namespace

TEST_F(EventManagerTest, SecondRegistrationOfANameKeepsTheFirstCallback) {
  int first = 0, second = 0;
  events.Register("go", EventMgrNull([&] { ++first; }));
  LogCapture log;
  events.Register("go", EventMgrNull([&] { ++second; }));
  EXPECT_EQ(Lines(log), (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Error, "Key:go已存在！"}}));
  events.Invoke("go");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // The other kind of callback has its own map, so the same name is free there.
  log.Clear();
  events.Register("go", EventMgr([](const std::vector<std::any>&) {}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(EventManagerTest, FiringWithTheWrongKindOrAnUnknownNameIsReported) {
  std::vector<std::any> received;
  events.Register("plain", EventMgrNull([] {}));
  events.Register("withArgs", EventMgr([&](const std::vector<std::any>& p) { received = p; }));
  LogCapture log;
  // A name held only by the other kind gets a message saying which way the arguments are wrong,
  // while a name held by neither is reported as unregistered by both forms.
  events.Invoke("plain", {std::any(1)});
  events.Invoke("withArgs");
  events.Invoke("ghost");
  events.Invoke("ghost", {});
  EXPECT_EQ(Lines(log), (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Error, "事件：plain没有参数！"},
                                                                       {LogLevel::Error, "事件：withArgs需要参数！"},
                                                                       {LogLevel::Error, "事件：ghost未注册！"},
                                                                       {LogLevel::Error, "事件：ghost未注册！"}}));
  events.Invoke("withArgs", {std::any(7), std::any(std::string("x"))});
  ASSERT_EQ(received.size(), 2u);
  // any_cast needs the exact stored type; the literal 7 was stored as an int.
  EXPECT_EQ(std::any_cast<int>(received[0]), 7);
}

TEST_F(EventManagerTest, PauseBlocksEveryCallbackUntilResume) {
  int calls = 0;
  events.Register(EVENT_DEFINE::GAME_START, EventMgrNull([&] { ++calls; }));
  events.Pause();
  LogCapture log;
  // Registered through the constant but fired by literal, so the test also fixes the constant's
  // text.
  events.Invoke("GAME_START");
  events.Invoke("GAME_START", {});
  EXPECT_EQ(calls, 0);
  // The second call has the wrong form for this callback, yet it logs the pause line: the pause is
  // checked before the kind.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"所有事件已暂停！", "所有事件已暂停！"}));
  events.Resume();
  events.Invoke("GAME_START");
  // Events fired during the pause are dropped, not saved up: the count is 1 after three calls.
  EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, QueriesLeaveRegistrationsInPlace) {
  EventMgrNull callback([] {});
  events.Register("a", callback);
  LogCapture log;
  EXPECT_TRUE(events.IsRegisterName("a"));
  // Asking twice shows that the query does not remove the name. Each query also writes one log
  // line, found or not.
  EXPECT_TRUE(events.IsRegisterName("a"));
  EXPECT_FALSE(events.IsRegisterName("b"));
  EXPECT_TRUE(events.IsRegisterFunc(callback)) << "a copy of the registered callback is the same callback";
  EXPECT_FALSE(events.IsRegisterFunc(EventMgrNull([] {}))) << "another function is another callback";
  EXPECT_FALSE(events.IsRegisterFunc(EventMgr([](const std::vector<std::any>&) {})));
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"事件：a已注册！", "事件：a已注册！", "事件：b未注册！",
                                                   "事件已注册！", "事件未注册！", "事件未注册！"}));
}

TEST_F(EventManagerTest, UnRegisterAndClearAll) {
  events.Register("args", EventMgr([](const std::vector<std::any>&) {}));
  events.Register("plain", EventMgrNull([] {}));
  LogCapture log;
  events.UnRegister("args");
  events.UnRegister("plain");
  events.UnRegister("plain");
  // Three calls give two lines: removing the callback with arguments logs an Info line, removing
  // the plain one logs nothing, and the second try on it is the error.
  EXPECT_EQ(Lines(log), (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Info, "移除事件：args"},
                                                                       {LogLevel::Error, "Key:plain不存在！"}}));
  events.Register("again", EventMgrNull([] {}));
  log.Clear();
  events.ClearAll();
  // One call writes the line twice, although a single callback was left to clear.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"清空注册事件！", "清空注册事件！"}));
  log.Clear();
  EXPECT_FALSE(events.IsRegisterName("again"));
}
