#include "app/SaveCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/core/QuotedText.h"
#include "engine/core/Utf8.h"
#include "engine/save/PrefsStore.h"
#include "engine/save/SavePaths.h"
#include "game/core/Data.h"

namespace tc {
namespace {

// The types a user can name with --as. They are finer than the stored forms: a Bool is kept as an
// integer and an IntList as text, so the stored type alone can't tell a bool from an int.
enum class ValueKind { Int, Float, String, Bool, IntList };

// Once ParseUsage succeeds, words holds the subcommand and exactly the operands it takes, and kind
// is present for set. RunSaveCommand relies on this when it indexes words and dereferences kind
// without checking.
struct Usage {
  std::vector<std::string> words;  // subcommand first
  std::optional<std::string> savePath;
  std::optional<ValueKind> kind;
};

struct KindName {
  std::string_view name;
  ValueKind kind;
};
// Used in both directions: ParseUsage finds a kind by its name, and NameOf finds the name for
// error texts. A new ValueKind needs a row here, or --as can't select it.
constexpr KindName kKinds[] = {{"int", ValueKind::Int},
                               {"float", ValueKind::Float},
                               {"string", ValueKind::String},
                               {"bool", ValueKind::Bool},
                               {"intlist", ValueKind::IntList}};

std::string_view NameOf(ValueKind kind) {
  for (const auto& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  return "";
}

// Reports one error line; returns the exit code to pass on.
class Failure {
 public:
  explicit Failure(std::ostream& err) : err_(err) {}
  int operator()(int code, const std::string& message) const {
    err_ << "titancity save: " << message << "\n";
    return code;
  }

 private:
  std::ostream& err_;
};

// The key is absent, holds another type, or the change could not be saved.
constexpr int kNotDone = 1;
constexpr int kBadUsage = 2;

// The backslash is escaped too, which keeps the output unambiguous: a real tab prints as \t, while
// a backslash followed by the letter t prints as \\t. Other bytes pass through unchanged.
std::string Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// What the user typed or the file holds, as an error line echoes it: short, escaped, in double quotes.
std::string Quoted(std::string_view text) { return QuotedText(text, kQuotedWordWidth, '"'); }

// The whole text must be the number: "7x", "+7" and an empty text give nullopt, and so does a
// value that overflows T.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Blank text is the empty list, but a blank item is an error: "0, 3,5" gives 0, 3 and 5, while
// "0,,5" and "0,3," give nullopt. Each pass parses up to the next comma; when there is none,
// substr takes the rest and the loop ends.
std::optional<std::vector<int>> ParseIntList(std::string_view text) {
  std::vector<int> values;
  if (Trim(text).empty()) return values;
  while (true) {
    const auto comma = text.find(',');
    const auto value = ParseNumber<int>(Trim(text.substr(0, comma)));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) return values;
    text.remove_prefix(comma + 1);
  }
}

// Floats print as the game reads them; a double only another tool could have written keeps its own digits.
std::string FormatReal(double value) {
  char text[64];
  const auto asFloat = static_cast<float>(value);
  // to_chars writes the shortest digits that read back as the same value, and these depend on the
  // type: the float 0.1 widened to double prints as 0.1 through the float overload but as
  // 0.10000000149011612 through the double one. The float overload is therefore used whenever
  // narrowing loses nothing.
  const auto result = static_cast<double>(asFloat) == value ? std::to_chars(text, text + sizeof text, asFloat)
                                                            : std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string JoinInts(const std::vector<int>& values) {
  std::string joined;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) joined += ',';
    joined += std::to_string(values[i]);
  }
  return joined;
}

std::string FormatStored(const PrefValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* r = std::get_if<double>(&value)) return FormatReal(*r);
  return Escape(std::get<std::string>(value));
}

// The game's reading of a stored value, or nullopt when the store type does not fit the kind.
std::optional<std::string> FormatAs(const PrefEntry& entry, ValueKind kind) {
  const auto* integer = std::get_if<std::int64_t>(&entry.value);
  const auto* real = std::get_if<double>(&entry.value);
  const auto* text = std::get_if<std::string>(&entry.value);
  switch (kind) {
    case ValueKind::Int:
      if (!integer || *integer < std::numeric_limits<int>::min() ||
          *integer > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return std::to_string(*integer);
    case ValueKind::Bool:
      if (!integer) return std::nullopt;
      return *integer == 1 ? "true" : "false";
    case ValueKind::Float:
      if (!real) return std::nullopt;
      return FormatReal(static_cast<float>(*real));
    case ValueKind::String:
      if (!text) return std::nullopt;
      return Escape(*text);
    case ValueKind::IntList: {
      if (!text) return std::nullopt;
      const auto list = Data::TryDecodeIntList(*text);
      if (!list) return std::nullopt;
      return JoinInts(*list);
    }
  }
  return std::nullopt;
}

// The type get --as and list name: the store type, or intlist for an owned-item list that decodes.
std::string_view ShownType(const PrefEntry& entry) {
  if (entry.type == PrefType::Text && Data::IsIntListKey(entry.key) && FormatAs(entry, ValueKind::IntList)) {
    return "intlist";
  }
  return PrefTypeName(entry.type);
}

std::string WithArticle(std::string_view word) {
  const bool vowel = !word.empty() && std::string_view("aeiou").find(word[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(word);
}

// Reads the command line; an error text when it does not make sense.
std::optional<std::string> ParseUsage(const std::vector<std::string>& args, Usage& usage) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (optionsEnded || !word.starts_with("--")) {
      usage.words.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    if (word != "--save" && word != "--as") return "unknown option " + Quoted(word);
    if (i + 1 >= args.size()) return word + " needs a value";
    const std::string& value = args[++i];
    if (word == "--save") {
      if (usage.savePath) return "--save given twice";
      if (value.empty()) return "--save needs a path";
      usage.savePath = value;
      continue;
    }
    if (usage.kind) return "--as given twice";
    const auto* known = std::find_if(std::begin(kKinds), std::end(kKinds),
                                     [&](const KindName& k) { return k.name == value; });
    if (known == std::end(kKinds))
      return "unknown type " + Quoted(value) + " for --as (int, float, string, bool or intlist)";
    usage.kind = known->kind;
  }
  if (usage.words.empty()) return "missing subcommand: list, get, set or delete";
  const std::string& sub = usage.words[0];
  const size_t operands = usage.words.size() - 1;
  if (sub == "list") {
    if (operands != 0) return "list takes no key";
    if (usage.kind) return "list does not take --as";
  } else if (sub == "get") {
    if (operands != 1) return "get takes one key";
  } else if (sub == "set") {
    if (operands != 2) return "set takes a key and a value";
    if (!usage.kind) return "set needs --as int|float|string|bool|intlist";
  } else if (sub == "delete") {
    if (operands != 1) return "delete takes one key";
    if (usage.kind) return "delete does not take --as";
  } else {
    return "unknown subcommand " + Quoted(sub) + " (list, get, set or delete)";
  }
  return std::nullopt;
}

// The stored form of a value given to set, as the game would write it.
struct NewValue {
  // ParseValue fills exactly one of these, and RunSaveCommand picks SetInt, SetFloat or SetString
  // by which one is present. A bool arrives as integer and an int list as text.
  std::optional<int> integer;
  std::optional<float> real;
  std::optional<std::string> text;
};

std::optional<NewValue> ParseValue(const std::string& text, ValueKind kind) {
  NewValue value;
  switch (kind) {
    case ValueKind::Int:
      value.integer = ParseNumber<int>(text);
      break;
    case ValueKind::Float:
      // from_chars also accepts "inf" and "nan"; isfinite turns those away.
      if (const auto parsed = ParseNumber<float>(text); parsed && std::isfinite(*parsed)) value.real = parsed;
      break;
    case ValueKind::String:
      value.text = text;
      break;
    case ValueKind::Bool:
      if (text == "true" || text == "1") value.integer = 1;
      if (text == "false" || text == "0") value.integer = 0;
      break;
    case ValueKind::IntList:
      if (const auto list = ParseIntList(text)) value.text = Data::EncodeIntList(*list);
      break;
  }
  // Nothing set means that the text doesn't fit the kind. A String never ends here, since any text
  // is valid, even an empty one.
  if (!value.integer && !value.real && !value.text) return std::nullopt;
  return value;
}

// A binary search, so entries must be sorted by key. For an absent key lower_bound stops at the
// next larger one or at the end, hence the second comparison. The result points into entries and
// is valid only while that vector lives unchanged.
const PrefEntry* FindEntry(const std::vector<PrefEntry>& entries, std::string_view key) {
  const auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const PrefEntry& e, std::string_view k) { return e.key < k; });
  return it != entries.end() && it->key == key ? &*it : nullptr;
}

}  // namespace

int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Failure fail(err);
  Usage usage;
  if (const auto problem = ParseUsage(args, usage)) return fail(kBadUsage, *problem);
  const std::string& sub = usage.words[0];

  std::optional<NewValue> newValue;
  if (sub == "set") {
    // Other tools could not read the file after such text; it is not echoed either.
    if (!IsValidUtf8(usage.words[1])) return fail(kBadUsage, "the key is not valid UTF-8");
    if (!IsValidUtf8(usage.words[2])) return fail(kBadUsage, "the value is not valid UTF-8");
    newValue = ParseValue(usage.words[2], *usage.kind);
    if (!newValue)
      return fail(kBadUsage, Quoted(usage.words[2]) + " is not a valid " + std::string(NameOf(*usage.kind)));
  }

  const std::string path = usage.savePath ? *usage.savePath : DefaultSavePath();
  if (sub != "set") {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
      return fail(kBadUsage, "no save file at " + QuotedPath(path, '"'));
    if (status.type() != std::filesystem::file_type::regular)
      return fail(kBadUsage, QuotedPath(path, '"') + " is not a save file");
  }

  // Looking into a save never changes it: no lock, no version stamp, no damaged file moved aside. Only set
  // and delete open it as the game does.
  const auto reading = sub == "set" ? nullptr : PrefsStore::OpenReadOnly(path);
  if (reading && reading->ReadFailed()) return kNotDone;
  if (sub == "list") {
    for (const PrefEntry& entry : reading->List()) {
      const std::string_view type = ShownType(entry);
      if (type == "text" && Data::IsIntListKey(entry.key)) {
        fail(0,
             Quoted(entry.key) + " holds text that is not an int list; the game reads it as an empty list");
      }
      out << Escape(entry.key) << '\t' << type << '\t'
          << (type == "intlist" ? *FormatAs(entry, ValueKind::IntList) : FormatStored(entry.value)) << '\n';
    }
    return 0;
  }

  const std::string& key = usage.words[1];
  if (sub == "get") {
    const auto entries = reading->List();
    const PrefEntry* entry = FindEntry(entries, key);
    if (!entry) return fail(kNotDone, "no key " + Quoted(key) + " in " + QuotedPath(path, '"'));
    if (!usage.kind) {
      out << FormatStored(entry->value) << '\n';
      return 0;
    }
    const auto shown = FormatAs(*entry, *usage.kind);
    if (!shown) {
      // Text that is no list is a mismatch like any other, not an empty list.
      const bool brokenList = *usage.kind == ValueKind::IntList && entry->type == PrefType::Text;
      return fail(kNotDone, Quoted(key) + " holds " +
                                (brokenList ? std::string("text that is not an int list")
                                            : WithArticle(PrefTypeName(entry->type)) + ", not " +
                                                  WithArticle(NameOf(*usage.kind))));
    }
    out << *shown << '\n';
    return 0;
  }

  // An absent key leaves the file as it is.
  if (sub == "delete" && !reading->HasKey(key))
    return fail(kNotDone, "no key " + Quoted(key) + " in " + QuotedPath(path, '"'));
  const auto store = PrefsStore::Open(path);
  if (sub == "delete") {
    store->DeleteKey(key);
  } else if (newValue->integer) {
    store->SetInt(key, *newValue->integer);
  } else if (newValue->real) {
    store->SetFloat(key, *newValue->real);
  } else {
    store->SetString(key, *newValue->text);
  }
  // A store that could not write has logged why.
  return store->IsPersistent() ? 0 : kNotDone;
}

}  // namespace tc
