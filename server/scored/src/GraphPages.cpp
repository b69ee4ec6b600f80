/*
 * Builds complete HTML pages as strings. Each public function assembles a body and hands it to
 * Page, which adds the frame and the heading. Titles travel as plain text and are escaped in Page,
 * while bodies arrive as finished HTML whose outside values were escaped on the way in. Mixing up
 * the two would show entities to the reader or let outside text act as HTML.
 */
#include "GraphPages.h"

namespace zarnivo::scored::pages {

namespace {

// `title` is plain text and is escaped in both places it appears; `body` goes in unchanged, so the
// caller must have escaped its values.
std::string Page(std::string_view title, const std::string& body) {
    return "<!doctype html><html><head><meta charset=utf-8>"
           "<meta name=viewport content=\"width=device-width,initial-scale=1\"><title>" +
           Escape(title) +
           "</title><style>body{font-family:sans-serif;max-width:26em;margin:3em auto;padding:0 1em}"
           "input{display:block;width:100%;margin:.3em 0 1em;padding:.4em;font-size:1em}"
           "button{padding:.5em 2em;font-size:1em}.note{color:#a00}</style></head><body><h1>" +
           Escape(title) + "</h1>" + body + "</body></html>";
}

// The attributes stand in double quotes, which Escape replaces, so a value cannot end its
// attribute early.
std::string Hidden(std::string_view name, std::string_view value) {
    return "<input type=hidden name=\"" + Escape(name) + "\" value=\"" + Escape(value) + "\">";
}

// An empty note adds nothing, not even an empty paragraph.
std::string Note(std::string_view note) {
    return note.empty() ? std::string() : "<p class=note>" + Escape(note) + "</p>";
}

const char* kNameAndPassword =
    "<label>Name<input name=name maxlength=48 required autocomplete=username></label>"
    "<label>Password<input name=password type=password maxlength=128 required "
    "autocomplete=current-password></label>";

} // namespace

// Replaces the five characters that matter in HTML text and quoted attributes. Apply it exactly
// once: a second pass would turn &amp; into &amp;amp; and show on the page.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// The hidden fields send app, redirect and state back with the name and password, so the handler
// gets them again with the post. `note` is plain text, usable for showing the form again with a
// message.
std::string Login(std::string_view app, std::string_view redirect, std::string_view state, std::string_view note) {
    return Page("Log in to play",
                Note(note) +
                    "<p>A new name makes a new player; the same name and password log in again.</p>"
                    "<form method=post action=login>" +
                    Hidden("client_id", app) + Hidden("redirect_uri", redirect) + Hidden("state", state) +
                    kNameAndPassword + "<button>Log in</button></form>");
}

std::string Invite(std::string_view code, std::string_view sender, std::string_view message, std::string_view note) {
    // The sender goes in unescaped because Page escapes titles.
    return Page(std::string(sender) + " invites you",
                Note(note) + "<p>" + Escape(message) +
                    "</p><p>Accept to become friends: you will see each other's scores. Log in with the name "
                    "you play under (a new name makes a new player).</p><form method=post action=invite>" +
                    Hidden("request", code) + kNameAndPassword + "<button>Accept</button></form>");
}

// Both names are plain text and are escaped here, since they go into the body.
std::string Accepted(std::string_view sender, std::string_view name) {
    return Page("You are friends",
                "<p>You and " + Escape(sender) + " are friends now. Log in to the game as " + Escape(name) +
                    " to see each other on the friends board.</p>");
}

std::string Share(std::string_view title, std::string_view description, std::string_view link) {
    std::string body = "<p>" + Escape(description) + "</p>";
    // Only web addresses become links: a "javascript:" one would run in this page.
    if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0)
        body += "<p><a href=\"" + Escape(link) + "\">" + Escape(link) + "</a></p>";
    body += "<p>Copy the text and the link to wherever you want to share them.</p>";
    return Page(title.empty() ? std::string_view("Share") : title, body);
}

std::string Back(std::string_view address) {
    return Page("Logged in", "<p><a href=\"" + Escape(address) + "\">Back to the game</a></p>");
}

// `text` is shown as one paragraph of plain text; HTML in it appears literally.
std::string Message(std::string_view title, std::string_view text) {
    return Page(title, "<p>" + Escape(text) + "</p>");
}

} // namespace zarnivo::scored::pages
