#pragma once
// The guided first game: which tutorial step is current, whether the tutorial is over, and the
// reports (a state entered, a button pressed, a wait run out) that end a step. The step is kept
// in the profile ("tutorialStep"), so a restart resumes where the player was. A plain singleton;
// it holds no pointers, and InitTutorial sets it up afresh on every run.
#include <string>
#include <string_view>

#include "core/Singleton.h"

struct TutorialVo;

class TutorialManager : public Singleton<TutorialManager> {
 public:
  inline static const std::string kFinish = "finish";
  inline static const std::string kTimeType = "time";
  inline static const std::string kTipComplete = "Teach Complete";

  std::string currentStep;
  bool isFinish = false;

  // Once per run, on the first entry into Main: resumes at the stored step's resume step, or
  // does nothing when the tutorial is finished. A stored step that names no record counts as
  // finished; a resume step that names no record resumes at the stored step itself.
  void InitTutorial();
  // A report by name: ends the current step when it is the step's end value. Timed steps
  // compare as numbers ("03" is 3). Ignored once finished.
  void CheckFinish(const std::string& value);
  void StepStart();
  void StepFinish();
  void SaveData(const std::string& _currentStep);

  // The seconds a timed step waits (its end value as a whole number; 0, logged, when it is
  // not one).
  static int TimedSeconds(const TutorialVo& step);
  // Whether a report ends the step.
  static bool Matches(const TutorialVo& step, std::string_view value);

 private:
  friend class Singleton<TutorialManager>;
  TutorialManager() = default;
};
