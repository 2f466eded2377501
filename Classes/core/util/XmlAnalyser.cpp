#include "core/util/XmlAnalyser.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>

#include "core/util/DateTime.h"
#include "engine/io/Files.h"

namespace zavolo {
namespace {

// TinyXML-2 rejects element names that begin with a digit, which the stores' keys do. Before parsing, every element
// name gets this mark in front, which makes it a name that the parser accepts; reading takes it off again.
constexpr char kNameMark = '_';

bool isNameStart(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) || c == '_' || c == ':';
}

bool isNameCharacter(char c) {
    return isNameStart(c) || c == '-' || c == '.';
}

// Copies text[from, the end of the first `end` after it) to `out`, and answers where the copy stopped.
std::size_t copyThrough(std::string_view text, std::size_t from, std::string_view end, std::string& out) {
    const std::size_t found = text.find(end, from);
    const std::size_t stop = found == std::string_view::npos ? text.size() : found + end.size();
    out.append(text.substr(from, stop - from));
    return stop;
}

// Copies the rest of a tag, attribute values included, through its ">".
std::size_t copyTag(std::string_view text, std::size_t from, std::string& out) {
    char quote = 0;
    std::size_t i = from;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            ++i;
            break;
        }
    }
    out.append(text.substr(from, i - from));
    return i;
}

std::string markElementNames(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const std::string_view rest = text.substr(open);
        if (rest.starts_with("<!--")) {
            i = copyThrough(text, open, "-->", out);
        } else if (rest.starts_with("<![CDATA[")) {
            i = copyThrough(text, open, "]]>", out);
        } else if (rest.starts_with("<?")) {
            i = copyThrough(text, open, "?>", out);
        } else if (rest.starts_with("<!")) {
            i = copyTag(text, open, out);
        } else {
            const std::size_t name = rest.starts_with("</") ? open + 2 : open + 1;
            out.append(text.substr(open, name - open));
            if (name < text.size() && isNameStart(text[name]))
                out += kNameMark;
            i = copyTag(text, name, out);
        }
    }
    return out;
}

std::string unmarked(const char* name) {
    return name[0] == kNameMark ? name + 1 : name;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string printed(const std::string& rootName, const auto& entries) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(rootName.c_str());
    document.InsertEndChild(root);
    for (const auto& entry : entries) {
        tinyxml2::XMLElement* element = document.NewElement(entry.key.c_str());
        if (!entry.value.empty())
            element->SetText(entry.value.c_str());
        root->InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return std::string(printer.CStr(), printer.CStrSize() - 1);
}

bool hasContent(const std::string& path) {
    const std::optional<std::string> text = files().read(path);
    return text && !text->empty();
}

}  // namespace

XmlAnalyser::XmlAnalyser(std::string path) : m_path(std::move(path)) {
    if (hasContent(m_path))
        return;
    if (m_path.starts_with('/'))
        createXMLFile(m_path);
    else
        reportMissing("table", m_path);
}

bool XmlAnalyser::createXMLFile(const std::string& path) {
    const std::string folder = folderOf(path);
    if (!folder.empty() && !files().createFolder(folder))
        return false;
    return files().write(path, printed("root", std::vector<Entry>{}));
}

bool XmlAnalyser::isValidKey(std::string_view key) {
    return !key.empty() && isNameStart(key.front()) && std::ranges::all_of(key, isNameCharacter);
}

std::optional<XmlAnalyser::Document> XmlAnalyser::read(Use use) const {
    const std::optional<std::string> text = files().read(m_path);
    if (!text || text->empty()) {
        logError("XmlAnalyser \"{}\": can not read xml file", m_path);
        return std::nullopt;
    }
    tinyxml2::XMLDocument parsed(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::string marked = markElementNames(*text);
    const bool isParsed = parsed.Parse(marked.data(), marked.size()) == tinyxml2::XML_SUCCESS;
    const tinyxml2::XMLElement* root = isParsed ? parsed.FirstChildElement() : nullptr;
    if (!root) {
        if (use != Use::kChangeCreatingRootQuietly)
            logError("XmlAnalyser \"{}\": read root node error", m_path);
        if (use == Use::kLookUp || use == Use::kChange)
            return std::nullopt;
        if (!isParsed)
            keepUnreadableFile();
        return Document{};
    }
    Document document{.rootName = unmarked(root->Name())};
    for (const auto* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const char* value = element->GetText();
        document.entries.push_back({unmarked(element->Name()), value ? value : ""});
    }
    return document;
}

void XmlAnalyser::write(const Document& document) const {
    if (!files().write(m_path, printed(document.rootName, document.entries)))
        logError("XmlAnalyser \"{}\": could not save", m_path);
}

// A file that does not parse may still hold entries a person can recover, so it is moved aside, not saved over.
void XmlAnalyser::keepUnreadableFile() const {
    const std::string stem = m_path + ".unreadable-" + DateTime::Now().ToString("%Y%m%d%H%M%S");
    std::string copy = stem;
    for (int number = 2; files().exists(copy); ++number)
        copy = fmt::format("{}-{}", stem, number);
    if (files().rename(m_path, copy))
        logWarning("XmlAnalyser \"{}\" did not parse; kept as \"{}\"", m_path, copy);
}

std::string XmlAnalyser::getStringByKey(const std::string& key) const {
    if (key.empty())
        return "";
    const std::optional<Document> document = read(Use::kLookUp);
    if (!document)
        return "";
    const auto found = std::ranges::find(document->entries, key, &Entry::key);
    return found == document->entries.end() ? "" : found->value;
}

void XmlAnalyser::setStringKeyValue(const std::string& key, const std::string& value) {
    if (key.empty() || value.empty())
        return;
    if (!isValidKey(key)) {
        logError("XmlAnalyser \"{}\": refused the key \"{}\", which no element name can hold", m_path, key);
        return;
    }
    std::optional<Document> document = read(Use::kChangeCreatingRoot);
    if (!document)
        return;
    const auto found = std::ranges::find(document->entries, key, &Entry::key);
    if (found != document->entries.end())
        found->value = value;
    else
        document->entries.push_back({key, value});
    write(*document);
}

XmlAnalyser::StringMap XmlAnalyser::getStringMapData() const {
    StringMap result;
    if (const std::optional<Document> document = read(Use::kLookUp)) {
        for (const Entry& entry : document->entries) {
            if (!entry.value.empty())
                result.emplace(entry.key, entry.value);
        }
    }
    return result;
}

void XmlAnalyser::setStringMapData(const StringMap& entries) {
    if (entries.empty())
        return;
    std::optional<Document> document = read(Use::kChangeCreatingRootQuietly);
    if (!document)
        return;
    std::vector<Entry> added;
    for (const auto& [key, value] : entries) {
        if (!isValidKey(key)) {
            logError("XmlAnalyser \"{}\": refused the key \"{}\", which no element name can hold", m_path, key);
            continue;
        }
        const auto found = std::ranges::find(document->entries, key, &Entry::key);
        if (found != document->entries.end())
            found->value = value;
        else
            added.push_back({key, value});
    }
    document->entries.insert(document->entries.end(), added.begin(), added.end());
    write(*document);
}

bool XmlAnalyser::isContainKey(const std::string& key) const {
    if (key.empty())
        return false;
    const std::optional<Document> document = read(Use::kLookUp);
    return document && std::ranges::find(document->entries, key, &Entry::key) != document->entries.end();
}

void XmlAnalyser::removeForKey(const std::string& key) {
    if (key.empty())
        return;
    std::optional<Document> document = read(Use::kChange);
    if (!document)
        return;
    const auto found = std::ranges::find(document->entries, key, &Entry::key);
    if (found == document->entries.end())
        return;
    document->entries.erase(found);
    write(*document);
}

void XmlAnalyser::clear() {
    std::optional<Document> document = read(Use::kChange);
    if (!document)
        return;
    document->entries.clear();
    write(*document);
}

void XmlAnalyser::clearForKey(const std::string& key) {
    if (key.empty())
        return;
    std::optional<Document> document = read(Use::kChange);
    if (!document)
        return;
    auto& entries = document->entries;
    const auto found = std::ranges::find(entries, key, &Entry::key);
    if (found == entries.end() || found == entries.begin())
        return;
    entries.erase(entries.begin(), found);
    write(*document);
}

void XmlAnalyser::clearForCount(int count) {
    std::optional<Document> document = read(Use::kChange);
    if (!document)
        return;
    auto& entries = document->entries;
    const std::size_t kept = std::min(entries.size(), static_cast<std::size_t>(std::max(count, 0)));
    entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kept));
    write(*document);
}

std::vector<std::string> XmlAnalyser::getStringListReverse(const std::string& startKey, int count) const {
    std::vector<std::string> values;
    const std::optional<Document> document = read(Use::kLookUp);
    if (!document || count <= 0)
        return values;
    const auto& entries = document->entries;
    std::ptrdiff_t start = std::ssize(entries) - 1;
    if (!startKey.empty()) {
        const auto found = std::ranges::find(entries, startKey, &Entry::key);
        if (found == entries.end())
            return values;
        start = found - entries.begin() - 1;
    }
    for (std::ptrdiff_t i = start; i >= 0 && start - i < count; --i) {
        if (!entries[i].value.empty())
            values.push_back(entries[i].value);
    }
    return values;
}

std::vector<std::string> XmlAnalyser::getStringListOrder(const std::string& startKey, int count) const {
    std::vector<std::string> values;
    const std::optional<Document> document = read(Use::kLookUp);
    if (!document || count <= 0)
        return values;
    const auto& entries = document->entries;
    std::size_t start = 0;
    if (!startKey.empty()) {
        const auto last = std::ranges::find(entries.rbegin(), entries.rend(), startKey, &Entry::key);
        if (last == entries.rend())
            return values;
        start = entries.rend() - last;
    }
    for (std::size_t i = start; i < entries.size() && i - start < static_cast<std::size_t>(count); ++i) {
        if (!entries[i].value.empty())
            values.push_back(entries[i].value);
    }
    return values;
}

std::vector<std::string> XmlAnalyser::getStringListByRegexSearch(const std::string& text) const {
    std::vector<std::string> values;
    if (text.empty())
        return values;
    if (const std::optional<Document> document = read(Use::kLookUp)) {
        for (const Entry& entry : document->entries) {
            if (!entry.value.empty() && entry.key.find(text) != std::string::npos)
                values.push_back(entry.value);
        }
    }
    return values;
}

void XmlAnalyser::deleteXml() {
    if (const std::string file = files().resolve(m_path); !file.empty())
        files().remove(file);
}

}  // namespace zavolo
