#include "strategy/OptionCalcEng.h"

namespace OptionCalcEng {

GreekSeries::~GreekSeries() = default;
PLSeries::~PLSeries() = default;

}  // namespace OptionCalcEng
