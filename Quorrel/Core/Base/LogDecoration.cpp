/*
 * Builds the stock decorations: a div of the given class, put in by TextFormat, and the fixed
 * block div.
 */
#include "Quorrel/Core/Base/LogDecoration.h"

#include "Quorrel/Core/Base/TextFormat.h"

namespace base
{
LogDecoration LogDecoration::Class(std::u16string_view className)
{
    return LogDecoration((TextFormat(u"<div class=\"%s\">") % className).Result(), u"</div>");
}

LogDecoration LogDecoration::Block()
{
    return LogDecoration(u"<div class=\"block\">", u"</div>");
}
} // namespace base
