#pragma once
// The Windows filter form "label (*.ext)|*.ext|label2|*.a;*.b|" as Qt name filters
// ("label (*.ext)"). "*.*" means every file on Windows but only dotted names here, so
// it becomes "*"; a pattern list already closing the label is replaced, since Qt reads
// the patterns from that last parenthesis.
#include <string>
#include <string_view>
#include <vector>

namespace pw::ui {

std::vector<std::string> qtNameFilters(std::string_view windowsFilter);

} // namespace pw::ui
