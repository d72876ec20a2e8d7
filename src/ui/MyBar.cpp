/*
 * Sets the fill and label of a bar, looking up its children again while a handle is empty, so
 * SetBar also works before OnCreate.
 */
#include "ui/MyBar.h"

#include <algorithm>
#include <cmath>

#include "ui/FindWidget.h"

namespace {
// Rounds down, so 3.7 gives "3" and -0.5 gives "-1". NaN and infinity give "0", and the clamp
// keeps huge values inside the integer range before the cast.
std::string WholeNumber(float v) {
  double f = std::floor(static_cast<double>(v));
  if (!std::isfinite(f)) return "0";
  f = std::clamp(f, -2147483648.0, 2147483647.0);
  return std::to_string(static_cast<long long>(f));
}
}  // namespace

void MyBar::OnCreate() { Find(); }

void MyBar::Find() {
  if (!imgBar) imgBar = uiwidgets::Find<engine::Image>(node(), "imgBar");
  if (!txtValue) txtValue = uiwidgets::Find<engine::Text>(node(), "txtValue");
}

std::string MyBar::BarText(float value, float total) { return WholeNumber(value) + "/" + WholeNumber(total); }

void MyBar::SetBar(float value, float total) {
  Find();
  if (engine::Image* bar = imgBar.get()) {
    float fill = total != 0 ? value / total : 0.0f;
    if (!std::isfinite(fill)) fill = 0;
    bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
  }
  if (engine::Text* t = txtValue.get()) t->text = BarText(value, total);
}
