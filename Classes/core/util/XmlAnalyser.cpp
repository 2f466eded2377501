#include "core/util/XmlAnalyser.h"

#include <sys/stat.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <list>
#include <mutex>
#include <unordered_map>

#include "core/util/DateTime.h"
#include "engine/base/Services.h"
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
            quote = c == quote ? '\0' : quote;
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

struct Entry {
    std::string key;
    std::string value;  // Empty when the element has no text.
};

struct Document {
    std::string rootName = "root";
    std::vector<Entry> entries;
    // The file did not parse, so `entries` are those of its elements that parse on their own.
    bool isDamaged = false;
    int skippedEntries = 0;
};

// Escapes text as the XML printer does inside an element.
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = text[i] == '&' ? "&amp;" : text[i] == '<' ? "&lt;" : text[i] == '>' ? "&gt;" : nullptr;
        if (entity) {
            out.append(text.substr(plain, i - plain));
            out += entity;
            plain = i + 1;
        }
    }
    out.append(text.substr(plain));
}

// The file as the XML printer would write the document, one element a line, built without a tree so that saving a
// long conversation costs little more than writing its bytes.
std::string printed(const Document& document) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (document.entries.empty())
        return out + "<" + document.rootName + "/>\n";
    std::size_t size = out.size() + 2 * document.rootName.size() + 8;
    for (const Entry& entry : document.entries)
        size += 2 * entry.key.size() + entry.value.size() + 12;
    out.reserve(size + size / 16);
    out += "<" + document.rootName + ">\n";
    for (const Entry& entry : document.entries) {
        out += "    <";
        out += entry.key;
        if (entry.value.empty()) {
            out += "/>\n";
            continue;
        }
        out += '>';
        appendEscaped(out, entry.value);
        out += "</";
        out += entry.key;
        out += ">\n";
    }
    out += "</" + document.rootName + ">\n";
    return out;
}

// What reading `value` back from a file gives, so that a document kept in memory holds what the file would give:
// the parser drops text that is only white space, turns line ends into "\n" and stops at a NUL. Any other value reads
// back as it stands, which spares the parser for nearly every value a store writes.
std::string asRead(std::string_view value) {
    if (value.find('\r') == std::string_view::npos && value.find('\0') == std::string_view::npos &&
        value.find_first_not_of(" \t\n\v\f") != std::string_view::npos)
        return std::string(value);
    std::string element = "<v>";
    appendEscaped(element, value);
    element += "</v>";
    tinyxml2::XMLDocument tree(true, tinyxml2::PRESERVE_WHITESPACE);
    const char* text = tree.Parse(element.data(), element.size()) == tinyxml2::XML_SUCCESS
                           ? tree.FirstChildElement()->GetText()
                           : nullptr;
    return text ? text : "";
}

std::string_view nameAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || !isNameStart(text[at]))
        return {};
    std::size_t end = at + 1;
    while (end < text.size() && isNameCharacter(text[end]))
        ++end;
    return text.substr(at, end - at);
}

std::size_t skipPast(std::string_view text, std::size_t from, std::string_view end) {
    const std::size_t found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

constexpr std::size_t kNowhere = std::string_view::npos;

// The index of the first of `places` (ascending) at or after `from`. `cursor` is where the last answer stood, so
// that asking for ever later places walks the list once.
std::size_t firstAtOrAfter(const std::vector<std::size_t>& places, std::size_t& cursor, std::size_t from) {
    if (cursor > 0 && places[cursor - 1] >= from)
        cursor = static_cast<std::size_t>(
            std::ranges::lower_bound(places.begin(), places.begin() + static_cast<std::ptrdiff_t>(cursor), from) -
            places.begin());
    while (cursor < places.size() && places[cursor] < from)
        ++cursor;
    return cursor;
}

// Where the tags and elements of a text that does not parse end, all found in one pass over it, so that reading what
// is left of it costs no more than reading its bytes, however many of its tags or elements are never closed.
class TagIndex {
public:
    explicit TagIndex(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '>' || text[i] == '"' || text[i] == '\'')
                m_marks.push_back(i);
        }
        // Backwards, each mark's answer from those after it: a ">" ends the tag, a quote skips to the one that
        // closes it and goes on from there, as a tag's quoted attribute values are read.
        m_ends.assign(m_marks.size() + 1, kNowhere);
        std::size_t closingDouble = kNowhere;
        std::size_t closingSingle = kNowhere;
        for (std::size_t k = m_marks.size(); k-- > 0;) {
            const char c = text[m_marks[k]];
            if (c == '>') {
                m_ends[k] = m_marks[k] + 1;
                continue;
            }
            std::size_t& closing = c == '"' ? closingDouble : closingSingle;
            m_ends[k] = closing == kNowhere ? kNowhere : m_ends[closing + 1];
            closing = k;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '<' && i + 1 < text.size() && text[i + 1] == '/')
                addClosingTag(text, i);
        }
    }

    // Where the tag that opens at `from` ends, after its ">"; kNowhere when it never does.
    std::size_t endOfTag(std::size_t from) { return m_ends[firstAtOrAfter(m_marks, m_markCursor, from)]; }

    // Where the element `name` that begins at `from` ends, after its closing tag; kNowhere when it is not closed.
    std::size_t endOfElement(std::string_view text, std::size_t from, std::string_view name) {
        const std::size_t startEnd = endOfTag(from);
        if (startEnd == kNowhere || text[startEnd - 2] == '/')
            return startEnd;
        const auto found = m_closingTags.find(name);
        if (found == m_closingTags.end())
            return kNowhere;
        ClosingTags& tags = found->second;
        const std::size_t first = firstAtOrAfter(tags.starts, tags.cursor, startEnd);
        return first < tags.ends.size() ? tags.ends[first] : kNowhere;
    }

private:
    struct ClosingTags {
        std::vector<std::size_t> starts;  // Each "</".
        std::vector<std::size_t> ends;    // After its ">".
        std::size_t cursor = 0;
    };

    // "</" `name`, white space, ">".
    void addClosingTag(std::string_view text, std::size_t at) {
        const std::string_view name = nameAt(text, at + 2);
        if (name.empty())
            return;
        std::size_t after = at + 2 + name.size();
        while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])))
            ++after;
        if (after < text.size() && text[after] == '>') {
            ClosingTags& tags = m_closingTags[name];
            tags.starts.push_back(at);
            tags.ends.push_back(after + 1);
        }
    }

    std::vector<std::size_t> m_marks;  // Each ">" and quote.
    std::vector<std::size_t> m_ends;   // Where a tag read from each mark on ends; one more for after the last.
    std::size_t m_markCursor = 0;
    std::unordered_map<std::string_view, ClosingTags> m_closingTags;
};

// What can be read of a file that does not parse: each element under the root that parses on its own. Nothing when
// the root's start tag is not there either. The entries go under the store's own root, whatever the damaged file
// named its, so that the file that replaces it is a sound store.
std::optional<Document> recovered(std::string_view text) {
    std::size_t at = 0;
    for (;;) {
        at = text.find('<', at);
        if (at == std::string_view::npos)
            return std::nullopt;
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<?"))
            at = skipPast(text, at, "?>");
        else if (rest.starts_with("<!--"))
            at = skipPast(text, at, "-->");
        else if (rest.starts_with("<!"))
            at = skipPast(text, at, ">");
        else
            break;
    }
    TagIndex tags(text);
    const std::string_view rootName = nameAt(text, at + 1);
    const std::size_t rootEnd = rootName.empty() ? kNowhere : tags.endOfTag(at);
    if (rootEnd == kNowhere)
        return std::nullopt;
    Document document{.isDamaged = true};
    if (text[rootEnd - 2] == '/')
        return document;

    tinyxml2::XMLDocument piece(true, tinyxml2::PRESERVE_WHITESPACE);
    for (at = text.find('<', rootEnd); at != std::string_view::npos; at = text.find('<', at)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("</")) {
            const std::string_view name = nameAt(text, at + 2);
            if (name == rootName)
                break;
            at += 2 + name.size();
            continue;
        }
        if (rest.starts_with("<!--")) {
            at = skipPast(text, at, "-->");
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            at = skipPast(text, at, "]]>");
            continue;
        }
        if (rest.starts_with("<?") || rest.starts_with("<!")) {
            at = skipPast(text, at, ">");
            continue;
        }
        const std::string_view key = nameAt(text, at + 1);
        const std::size_t end = key.empty() ? kNowhere : tags.endOfElement(text, at, key);
        if (end == kNowhere) {
            document.skippedEntries += key.empty() ? 0 : 1;
            ++at;
            continue;
        }
        piece.Clear();
        const std::string marked = markElementNames(text.substr(at, end - at));
        const tinyxml2::XMLElement* element =
            piece.Parse(marked.data(), marked.size()) == tinyxml2::XML_SUCCESS ? piece.FirstChildElement() : nullptr;
        if (element) {
            const char* value = element->GetText();
            document.entries.push_back({std::string(key), value ? value : ""});
        } else {
            ++document.skippedEntries;
        }
        at = end;
    }
    return document;
}

// Everything the file holds, or nothing when it has no root element. `isXml` tells whether the text parses.
std::optional<Document> parsed(std::string_view text, bool& isXml) {
    tinyxml2::XMLDocument tree(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::string marked = markElementNames(text);
    isXml = tree.Parse(marked.data(), marked.size()) == tinyxml2::XML_SUCCESS;
    if (!isXml)
        return recovered(text);
    const tinyxml2::XMLElement* root = tree.FirstChildElement();
    if (!root)
        return std::nullopt;
    Document document{.rootName = unmarked(root->Name())};
    for (const auto* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        const char* value = element->GetText();
        document.entries.push_back({unmarked(element->Name()), value ? value : ""});
    }
    return document;
}

// Tells one state of a file on disk from another: a save replaces the file, so it comes with a new inode and time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;

    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::string& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size,
                        status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
}

// The documents of the files used last, each as it was parsed from, or saved to, one state of its file.
class ParsedFiles {
public:
    Document* find(const std::string& file, const FileIdentity& identity) {
        const auto held = std::ranges::find(m_held, file, &Held::file);
        if (held == m_held.end())
            return nullptr;
        if (held->identity != identity) {
            m_held.erase(held);
            return nullptr;
        }
        m_held.splice(m_held.begin(), m_held, held);
        return &held->document;
    }

    Document* keep(const std::string& file, const FileIdentity& identity, Document document) {
        forget(file);
        m_held.push_front({file, identity, std::move(document)});
        std::size_t bytes = 0;
        auto kept = m_held.begin();
        for (int count = 0; kept != m_held.end() && count < kMostFiles && bytes < kMostBytes; ++kept, ++count)
            bytes += sizeOf(kept->document);
        m_held.erase(kept, m_held.end());
        return m_held.empty() ? nullptr : &m_held.front().document;
    }

    void saved(const std::string& file, const FileIdentity& identity) {
        const auto held = std::ranges::find(m_held, file, &Held::file);
        if (held != m_held.end())
            held->identity = identity;
    }

    void forget(const std::string& file) {
        std::erase_if(m_held, [&](const Held& held) { return held.file == file; });
    }

private:
    static constexpr int kMostFiles = 8;
    static constexpr std::size_t kMostBytes = 64 << 20;

    struct Held {
        std::string file;
        FileIdentity identity;
        Document document;
    };

    static std::size_t sizeOf(const Document& document) {
        std::size_t bytes = 0;
        for (const Entry& entry : document.entries)
            bytes += entry.key.size() + entry.value.size() + sizeof(Entry);
        return bytes;
    }

    std::list<Held> m_held;
};

ParsedFiles& parsedFiles() {
    return Services::get<ParsedFiles>();
}

std::mutex& parsedFilesMutex() {
    static std::mutex mutex;
    return mutex;
}

// A document in use, which no other thread touches meanwhile.
class Opened {
public:
    // The parsed files are made before their lock is taken: a service that reads a file while it is being made holds
    // the services' lock, so a thread holding this lock must never wait for that one.
    Opened() : m_lock((parsedFiles(), parsedFilesMutex())) {}

    void open(Document* document) { m_document = document; }
    explicit operator bool() const { return m_document; }
    Document* operator->() const { return m_document; }
    Document& operator*() const { return *m_document; }

private:
    std::unique_lock<std::mutex> m_lock;
    Document* m_document = nullptr;
};

enum class Use { kLookUp, kChange, kChangeCreatingRoot, kChangeCreatingRootQuietly };

// Copies a file that does not parse beside itself, so that a person may still recover what it held.
bool keepAside(const std::string& file) {
    const std::optional<std::string> text = files().read(file);
    if (!text)
        return false;
    const std::string stem = file + ".unreadable-" + DateTime::Now().ToString("%Y%m%d%H%M%S");
    std::string copy = stem;
    for (int number = 2; files().exists(copy); ++number)
        copy = fmt::format("{}-{}", stem, number);
    if (!files().write(copy, *text))
        return false;
    logWarning("XmlAnalyser \"{}\" did not parse; kept as \"{}\"", file, copy);
    return true;
}

// The document of the file at `path`, as a change may use it, or null when there is none to use.
Document* find(const std::string& path, Use use) {
    const std::string file = files().resolve(path);
    const std::optional<FileIdentity> identity = file.empty() ? std::nullopt : identityOf(file);
    if (!identity) {
        logError("XmlAnalyser \"{}\": can not read xml file", path);
        return nullptr;
    }
    if (Document* document = parsedFiles().find(file, *identity))
        return document;
    const std::optional<std::string> text = files().read(file);
    if (!text || text->empty()) {
        logError("XmlAnalyser \"{}\": can not read xml file", path);
        return nullptr;
    }
    bool isXml = false;
    std::optional<Document> document = parsed(*text, isXml);
    if (!document) {
        if (use != Use::kChangeCreatingRootQuietly)
            logError("XmlAnalyser \"{}\": read root node error", path);
        if (use == Use::kLookUp || use == Use::kChange)
            return nullptr;
        document.emplace().isDamaged = !isXml;
    } else if (document->isDamaged) {
        logWarning("XmlAnalyser \"{}\" is damaged: read {} entries and left out {}", path, document->entries.size(),
                   document->skippedEntries);
    }
    return parsedFiles().keep(file, *identity, std::move(*document));
}

Opened read(const std::string& path, Use use) {
    Opened opened;
    opened.open(find(path, use));
    return opened;
}

// Saves the changed document; a failure leaves the file, and what the next read gives, as they were.
void write(const std::string& path, Document& document) {
    const std::string file = files().resolve(path).empty() ? path : files().resolve(path);
    if (document.isDamaged && !keepAside(file)) {
        logError("XmlAnalyser \"{}\": could not keep the damaged file aside, so it stays as it is", path);
        parsedFiles().forget(file);
        return;
    }
    if (!files().write(path, printed(document))) {
        logError("XmlAnalyser \"{}\": could not save", path);
        parsedFiles().forget(file);
        return;
    }
    document.isDamaged = false;
    if (const std::optional<FileIdentity> identity = identityOf(file))
        parsedFiles().saved(file, *identity);
    else
        parsedFiles().forget(file);
}

// Changes the first entry of each key in its place and appends the others in the order given, in one write. The
// keys are looked up in an index, so that a long run into a long file costs what its bytes cost.
template <class Entries>
void setEntries(const std::string& path, const Entries& entries) {
    if (entries.empty())
        return;
    const Opened document = read(path, Use::kChangeCreatingRootQuietly);
    if (!document)
        return;
    std::vector<Entry>& held = document->entries;
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(held.size() + entries.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        index.try_emplace(held[i].key, i);
    // Appending may move the entries, and with them the keys the index points into, so the new ones are kept apart.
    std::vector<Entry> added;
    std::unordered_map<std::string_view, std::size_t> addedIndex;
    for (const auto& [key, value] : entries) {
        if (!XmlAnalyser::isValidKey(key)) {
            logError("XmlAnalyser \"{}\": refused the key \"{}\", which no element name can hold", path, key);
            continue;
        }
        if (const auto found = index.find(key); found != index.end()) {
            held[found->second].value = asRead(value);
        } else if (const auto again = addedIndex.find(key); again != addedIndex.end()) {
            added[again->second].value = asRead(value);
        } else {
            addedIndex.emplace(key, added.size());
            added.push_back({key, asRead(value)});
        }
    }
    held.insert(held.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    write(path, *document);
}

}  // namespace

XmlAnalyser::XmlAnalyser(std::string path) : m_path(std::move(path)) {
    const std::string file = files().resolve(m_path);
    if (const std::optional<FileIdentity> identity = file.empty() ? std::nullopt : identityOf(file);
        identity && identity->size > 0)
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
    return files().write(path, printed(Document{}));
}

bool XmlAnalyser::isValidKey(std::string_view key) {
    return !key.empty() && isNameStart(key.front()) && std::ranges::all_of(key, isNameCharacter);
}

std::string XmlAnalyser::getStringByKey(const std::string& key) const {
    if (key.empty())
        return "";
    const Opened document = read(m_path, Use::kLookUp);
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
    const Opened document = read(m_path, Use::kChangeCreatingRoot);
    if (!document)
        return;
    const auto found = std::ranges::find(document->entries, key, &Entry::key);
    if (found != document->entries.end())
        found->value = asRead(value);
    else
        document->entries.push_back({key, asRead(value)});
    write(m_path, *document);
}

XmlAnalyser::StringMap XmlAnalyser::getStringMapData() const {
    StringMap result;
    if (const Opened document = read(m_path, Use::kLookUp)) {
        for (const Entry& entry : document->entries) {
            if (!entry.value.empty())
                result.emplace(entry.key, entry.value);
        }
    }
    return result;
}

void XmlAnalyser::setStringMapData(const StringMap& entries) {
    setEntries(m_path, entries);
}

void XmlAnalyser::setStringListData(const StringList& entries) {
    setEntries(m_path, entries);
}

bool XmlAnalyser::isContainKey(const std::string& key) const {
    if (key.empty())
        return false;
    const Opened document = read(m_path, Use::kLookUp);
    return document && std::ranges::find(document->entries, key, &Entry::key) != document->entries.end();
}

void XmlAnalyser::removeForKey(const std::string& key) {
    if (key.empty())
        return;
    const Opened document = read(m_path, Use::kChange);
    if (!document)
        return;
    const auto found = std::ranges::find(document->entries, key, &Entry::key);
    if (found == document->entries.end())
        return;
    document->entries.erase(found);
    write(m_path, *document);
}

void XmlAnalyser::clear() {
    const Opened document = read(m_path, Use::kChange);
    if (!document)
        return;
    document->entries.clear();
    write(m_path, *document);
}

void XmlAnalyser::clearForKey(const std::string& key) {
    if (key.empty())
        return;
    const Opened document = read(m_path, Use::kChange);
    if (!document)
        return;
    auto& entries = document->entries;
    const auto found = std::ranges::find(entries, key, &Entry::key);
    if (found == entries.end() || found == entries.begin())
        return;
    entries.erase(entries.begin(), found);
    write(m_path, *document);
}

void XmlAnalyser::clearForCount(int count) {
    const Opened document = read(m_path, Use::kChange);
    if (!document)
        return;
    auto& entries = document->entries;
    const std::size_t kept = std::min(entries.size(), static_cast<std::size_t>(std::max(count, 0)));
    entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kept));
    write(m_path, *document);
}

std::vector<std::string> XmlAnalyser::getStringListReverse(const std::string& startKey, int count) const {
    std::vector<std::string> values;
    const Opened document = read(m_path, Use::kLookUp);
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
    const Opened document = read(m_path, Use::kLookUp);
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
    if (const Opened document = read(m_path, Use::kLookUp)) {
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
