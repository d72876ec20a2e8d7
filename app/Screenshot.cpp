#include "app/Screenshot.h"

namespace mbapp {

bool WriteScreenshot(engine::Scene&, const std::string&, std::string* error) {
  if (error) *error = "no renderer";
  return false;
}

}  // namespace mbapp
