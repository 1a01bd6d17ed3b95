#pragma once
#include <filesystem>

namespace ContentBuilder {

// Copies the sample promotion feed (content/promo/promo_mobile.xml) to <server>/promo/ and draws a
// placeholder picture for every ".png" image the feed places there: a flat tile in a colour taken
// from the file name, with a darker frame; every second one also as JPEG. Nothing when the content
// has no feed.
void BuildPromoFeed(const std::filesystem::path& content, const std::filesystem::path& server);

}  // namespace ContentBuilder
