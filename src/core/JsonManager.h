#pragma once
// A plain manager with no state whose one operation does nothing; kept for the code that
// names it.
#include "core/Singleton.h"

class JsonManager : public Singleton<JsonManager> {
 public:
  void Init() {}
};
