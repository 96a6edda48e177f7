#pragma once

#include <string>
#include <string_view>

namespace bw {

// The store's web page for the same place as a store app's link, for a device where no app
// takes the app's links:
//   market://details?id=<id>  ->  https://play.google.com/store/apps/details?id=<id>
//   market://search?q=<query> ->  https://play.google.com/store/search?q=<query>
// the value percent-encoded, so that nothing in it can change what the address means. Empty
// for any other link.
std::string storeWebPage(std::string_view appLink);

// Every byte but the unreserved ones (letters, digits, "-._~") as %XX.
std::string percentEncoded(std::string_view text);

// The link's scheme, without its colon ("market"); empty when it has none.
std::string_view schemeOf(std::string_view link);

}  // namespace bw
