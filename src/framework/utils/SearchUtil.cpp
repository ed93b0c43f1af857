/*
 * Puts the exception's message behind the address of each of four search sites and has the display
 * open them one after another.
 */
#include "framework/utils/SearchUtil.h"

#include "runtime/io/Http.h"
#include "runtime/render/Display.h"

namespace Corvel {

std::vector<std::string> SearchUtil::SearchLinks(const std::exception& exception) {
    std::vector<std::string> links = {"https://www.google.com/search?q=", "https://www.bing.com/search?q=",
                                      "https://duckduckgo.com/?q=", "https://stackoverflow.com/search?q="};
    // The message is encoded because a "&" or "#" in it would otherwise end the query early.
    for (std::string& link : links) link += Http::UrlEncode(exception.what());
    return links;
}

void SearchUtil::ExceptionSearch(const std::exception& exception) {
    for (const std::string& link : SearchLinks(exception)) Display::Instance().OpenLink(link);
}

}  // namespace Corvel
