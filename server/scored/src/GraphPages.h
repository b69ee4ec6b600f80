#pragma once
// The few pages the social graph shows in a browser: the login form, the invitation,
// and the share page. Everything put into them from outside is escaped.
#include <string>
#include <string_view>

namespace zarnivo::scored::pages {

std::string Escape(std::string_view text);
std::string Login(std::string_view app, std::string_view redirect, std::string_view state, std::string_view note);
std::string Invite(std::string_view code, std::string_view sender, std::string_view message, std::string_view note);
std::string Accepted(std::string_view sender, std::string_view name);
std::string Share(std::string_view title, std::string_view description, std::string_view link);
// Where the login goes on to, for a browser that does not follow the redirect itself.
std::string Back(std::string_view address);
std::string Message(std::string_view title, std::string_view text);

} // namespace zarnivo::scored::pages
