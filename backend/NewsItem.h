#pragma once

#include <string>

#include "app/news/NewsPopupSetup.h"

// A title news item as the news popup shows it. A body holding "<link>address</link>" shows the address as
// its picture and loses it from the text; tags without a well-formed pair are only removed.
NewsPopupSetup NewsItemPopupSetup(const std::string& title, const std::string& body);
