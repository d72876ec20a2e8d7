#pragma once
// One row of the task screen: the task's medals, text, gold and diamonds, and exactly one of
// Go, Claim or Taken. Made from "UI/taskItem" by the task screen and owned by its scroll content.
#include <memory>
#include <string>

#include "config/ConfigVo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Widgets.h"

class BtnClick;

class TaskItemUI : public engine::Component {
 public:
  engine::Handle<engine::Text> txtNum;
  engine::Handle<engine::Text> txtGold;
  engine::Handle<engine::Text> txtInfo;
  engine::Handle<engine::Text> txtdiam;
  engine::Handle<BtnClick> btnGo;
  engine::Handle<BtnClick> btnGet;
  engine::Handle<BtnClick> btnGetted;
  int taskeState = 0;  // the CurrentTaskState shown
  std::shared_ptr<const TaskVo> taskVo;
  std::string taskId;

  // Fills the row with a task of today's list (a task without a record shows nothing).
  void ResetItem(const std::string& _taskId);
  void ResetSelf() { ResetItem(taskId); }
  void onGoClick();
  void onGetClick();

  std::string TypeName() const override { return "TaskItemUI"; }

 protected:
  void OnReady() override;

 private:
  void FindWidgets();
  bool found_ = false;
};
