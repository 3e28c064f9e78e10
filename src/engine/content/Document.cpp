/*
 * Turns an XML template into a plain node tree by walking the parsed elements in document order.
 * The walk dispatches on the element's name: the shaping elements change the current scope or
 * decide what gets expanded, and the others are copied with their attributes and text substituted.
 * Substitution looks names up through the chain of scopes and hands each "${...}" to a
 * recursive-descent evaluator, whose result goes back to text, the one form in which scopes hold
 * values. Order counts, since a name can be seen only by what is expanded after it was set.
 * Evaluation errors start without a position and gain one at the nearest attribute or node.
 */
#include "engine/content/Document.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/content/Codec.h"
#include "engine/content/Content.h"
#include "engine/core/Strings.h"

namespace Engine {

namespace {

// The elements that shape a document and never reach its reader.
constexpr std::string_view kParam = "Param";
constexpr std::string_view kLet = "Let";
constexpr std::string_view kGroup = "Group";
constexpr std::string_view kRepeat = "Repeat";
constexpr std::string_view kDefine = "Define";
constexpr std::string_view kUse = "Use";
constexpr std::string_view kInclude = "Include";
constexpr std::string_view kIf = "if";

// `sin` and `cos` in expressions take degrees, and this factor converts them for the standard
// functions.
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180;
// Whole numbers below this are written without a fraction or an exponent.
constexpr double kLargestPlainWhole = 1e15;

std::string FileOf(std::string_view path) { return std::string(path) + ".xml"; }

// Compares ASCII ranges by hand, so the answer depends neither on the locale nor on the sign of
// `char`.
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// A digit may not come first: "x2" is a name and "2x" is not. An empty text is refused before its
// first character is read.
bool IsName(std::string_view text) {
  return !text.empty() && IsNameStart(text[0]) && std::all_of(text.begin(), text.end(), IsNameChar);
}

// The whole text as a number, without the locale and in double precision.
std::optional<double> ParseNumber(std::string_view text) {
  // `std::from_chars` skips no leading space and takes no plus sign, so both are removed first.
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Leftover characters refuse the whole text, so "12px" and "1 2 3" stay texts and are not cut
  // down to 12 and 1.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

// Decides how a result looks once it is text again. 6 / 2 gives "3", and 0.1 + 0.2, which is
// 0.30000000000000004 in double precision, gives "0.3". A fraction therefore carries only single
// precision into the next expression that reads it.
std::string FormatNumber(double number) {
  if (number == std::floor(number) && std::abs(number) < kLargestPlainWhole) {
    // The size limit tested above keeps this cast within the range of `int64_t`. It also turns -0
    // into "0".
    return fmt::format("{}", static_cast<int64_t>(number));
  }
  // Content is read in single precision, whose shortest form is also the tidiest.
  return fmt::format("{}", static_cast<float>(number));
}

// A value met while evaluating an expression. Values are kept as text between expressions.
struct Value {
  // `kind` tells which field counts. A Bool lives in `number` as 1 or 0, so one test of `number`
  // answers `IsTrue` for numbers and flags alike.
  enum class Kind { Number, Text, Bool };

  static Value Number(double number) { return {Kind::Number, number, {}}; }
  static Value Bool(bool flag) { return {Kind::Bool, flag ? 1.0 : 0.0, {}}; }
  static Value Text(std::string text) { return {Kind::Text, 0, std::move(text)}; }

  // Numbers and "true" and "false" are read as such.
  static Value FromText(std::string_view text) {
    // The number is tried first, so " 5 " with spaces around it is still a number. The two flags
    // must match exactly.
    if (const auto number = ParseNumber(text)) return Number(*number);
    if (text == "true" || text == "false") return Bool(text == "true");
    return Text(std::string(text));
  }

  std::string Format() const {
    switch (kind) {
      case Kind::Number: return FormatNumber(number);
      case Kind::Bool: return number != 0 ? "true" : "false";
      case Kind::Text: return text;
    }
    return text;
  }

  bool IsTrue() const {
    // A quoted '0' or 'false' is as false as the bare value, and so is an empty text. Other
    // spellings are not interpreted: '0.0' in quotes is true, while the number 0.0 is false.
    if (kind == Kind::Text) return !text.empty() && text != "0" && text != "false";
    return number != 0;
  }

  Kind kind = Kind::Number;
  double number = 0;
  std::string text;
};

// For text that has already been substituted, such as the value of an 'if' attribute.
bool IsTrue(std::string_view text) { return Value::FromText(text).IsTrue(); }

struct Scope;

struct Macro {
  // Points into the parsed tree kept in `Expander::files_`. The body is stored unexpanded and is
  // walked again at each use.
  const Node* definition = nullptr;
  // Each parameter's name and its default, which was already substituted when the macro was
  // defined.
  std::vector<std::pair<std::string, std::string>> parameters;
  // Where it was defined, which is what its body sees besides its parameters.
  const Scope* scope = nullptr;
};

// The names known at one place in a document. Inner scopes see what their outer ones hold.
struct Scope {
  explicit Scope(const Scope* outer) : outer(outer) {}

  // The innermost match wins, so an inner scope can shadow an outer name without changing it. Null
  // means that no scope in the chain holds the name.
  const std::string* FindValue(std::string_view name) const {
    for (const Scope* scope = this; scope; scope = scope->outer) {
      if (const auto found = scope->values.find(name); found != scope->values.end()) return &found->second;
    }
    return nullptr;
  }

  const Macro* FindMacro(std::string_view name) const {
    for (const Scope* scope = this; scope; scope = scope->outer) {
      if (const auto found = scope->macros.find(name); found != scope->macros.end()) return &found->second;
    }
    return nullptr;
  }

  // Not owned, and null at the end of a chain. The outer scope has to outlive this one, which
  // `Expander::scopes_` sees to.
  const Scope* outer;
  std::map<std::string, std::string, std::less<>> values;
  std::map<std::string, Macro, std::less<>> macros;
};

// Each step can be undone (a xor with its own shifted bits, a product with an odd number), so two
// different inputs never give the same output.
uint64_t Mix(uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9ULL;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebULL;
  return bits ^ (bits >> 31);
}

// The same arguments give the same number in [0, 1) on every machine.
double Noise(const std::vector<Value>& arguments) {
  // Each round feeds the previous hash into the next, so the order of the arguments matters:
  // noise(1, 2) and noise(2, 1) are hashed differently.
  uint64_t hash = 0x9e3779b97f4a7c15ULL;
  for (const Value& argument : arguments) {
    const double number = argument.number == 0 ? 0.0 : argument.number;  // -0 is 0
    hash = Mix(hash + 0x9e3779b97f4a7c15ULL + std::bit_cast<uint64_t>(number));
  }
  // Keeps the upper 53 bits, as many as a double holds exactly, and scales them by 2^-53. The
  // largest result is 1 - 2^-53, so 1 itself is never reached.
  return static_cast<double>(hash >> 11) * 0x1.0p-53;
}

// Reads and evaluates one expression in a single pass. The branch of a condition that is not taken is only
// read, so it may divide by zero or name what is not defined.
class Expression {
 public:
  // Keeps only a view of the text and a reference to the scope, so both must outlive the object.
  Expression(std::string_view source, const Scope& scope) : source_(source), scope_(scope) {}

  // Throws `ValueError`.
  Value Evaluate() {
    Value value = Conditional(true);
    SkipSpace();
    // The grammar stops at the first thing it can't use, so anything left over is an error. "1 lt
    // 2 lt 3" ends up here with "lt 3" unread, because a comparison takes a single operator.
    if (at_ < source_.size()) Fail(fmt::format("'{}' is not understood here", source_.substr(at_)));
    return value;
  }

 private:
  [[noreturn]] static void Fail(std::string_view problem) { throw ValueError(std::string(problem)); }

  void SkipSpace() {
    while (at_ < source_.size() &&
           (source_[at_] == ' ' || source_[at_] == '\t' || source_[at_] == '\n' || source_[at_] == '\r')) {
      ++at_;
    }
  }

  // Takes the operator or word if it comes next. A word must not run on into a longer name.
  bool Take(std::string_view token) {
    // The space stays skipped even when the token does not match. `Primary` and `Name` look at
    // `source_[at_]` directly and rely on `at_` being otherwise unchanged after a failed try.
    SkipSpace();
    if (!source_.substr(at_).starts_with(token)) return false;
    const size_t end = at_ + token.size();
    // Keeps "or" from matching the start of "orbit". Signs such as "+" end in no name character
    // and skip this test.
    if (IsNameChar(token.back()) && end < source_.size() && IsNameChar(source_[end])) return false;
    at_ = end;
    return true;
  }

  void Expect(std::string_view token) {
    if (!Take(token)) Fail(fmt::format("'{}' is missing", token));
  }

  // Stops an overflow or an undefined result, such as sqrt(-1), where it arises, before it can be
  // written into content as "inf" or "nan".
  static double Checked(double number) {
    if (!std::isfinite(number)) Fail("the result is not a finite number");
    return number;
  }

  static double NumberOf(const Value& value) {
    if (value.kind != Value::Kind::Number) Fail(fmt::format("'{}' is no number", value.Format()));
    return value.number;
  }

  // The lowest level of the grammar; each method below binds tighter than the one that calls it.
  // `live` travels down with the parse: when it is false the text is still consumed, so that `at_`
  // ends up in the right place, but values are placeholders that must not be used.
  Value Conditional(bool live) {
    Value test = Or(live);
    if (!Take("?")) return test;
    const bool taken = live && test.IsTrue();
    Value yes = Conditional(taken);
    Expect(":");
    // Recursing for the last part makes a chain group to the right: a ? 1 : b ? 2 : 3 is a ? 1 :
    // (b ? 2 : 3).
    Value no = Conditional(live && !taken);
    return taken ? yes : no;
  }

  Value Or(bool live) {
    Value value = And(live);
    while (Take("or")) {
      // Once the left side is true, the right side is read but not evaluated. With b = 0, "b == 0
      // or 6 / b gt 1" is true and the division never happens. A lone operand passes through with
      // its kind unchanged, while a real "or" gives a Bool.
      const bool settled = live && value.IsTrue();
      const Value right = And(live && !settled);
      if (live) value = Value::Bool(settled || right.IsTrue());
    }
    return value;
  }

  Value And(bool live) {
    Value value = Not(live);
    while (Take("and")) {
      // The mirror of `Or`: a false left side settles the result, and the right side is only read.
      const bool settled = live && !value.IsTrue();
      const Value right = Not(live && !settled);
      if (live) value = Value::Bool(!settled && right.IsTrue());
    }
    return value;
  }

  Value Not(bool live) {
    // Binds looser than a comparison, so "not a == b" negates the outcome of a == b.
    if (Take("not")) return Value::Bool(!Not(live).IsTrue());
    return Comparison(live);
  }

  Value Comparison(bool live) {
    const Value left = Sum(live);
    for (std::string_view op : {"==", "!=", "lt", "le", "gt", "ge"}) {
      if (!Take(op)) continue;
      const Value right = Sum(live);
      if (!live) return Value::Bool(false);
      if (op == "==" || op == "!=") {
        // Two numbers are compared as numbers, and any other pair by its written form. A flag
        // holding true thus equals 'true', and 1 equals '1' but not '1.0'.
        const bool equal = left.kind == Value::Kind::Number && right.kind == Value::Kind::Number
                               ? left.number == right.number
                               : left.Format() == right.Format();
        return Value::Bool(equal == (op == "=="));
      }
      // Ordering is for numbers alone. A text or a flag on either side is an error.
      const double a = NumberOf(left), b = NumberOf(right);
      if (op == "lt") return Value::Bool(a < b);
      if (op == "le") return Value::Bool(a <= b);
      if (op == "gt") return Value::Bool(a > b);
      return Value::Bool(a >= b);
    }
    return left;
  }

  // Folds from the left as it reads: 10 - 4 - 3 becomes 6, then 3. Nothing joins texts here, since
  // both operands must be numbers.
  Value Sum(bool live) {
    Value value = Product(live);
    while (true) {
      const bool add = Take("+");
      if (!add && !Take("-")) return value;
      const Value right = Product(live);
      if (live)
        value = Value::Number(
            Checked(add ? NumberOf(value) + NumberOf(right) : NumberOf(value) - NumberOf(right)));
    }
  }

  Value Product(bool live) {
    Value value = Unary(live);
    while (true) {
      char op = 0;
      for (char candidate : {'*', '/', '%'}) {
        if (Take(std::string_view(&candidate, 1))) op = candidate;
      }
      if (!op) return value;
      const Value right = Unary(live);
      // The right operand has already been read at this point, so a dead branch still moves past
      // it.
      if (!live) continue;
      const double a = NumberOf(value), b = NumberOf(right);
      // Covers the remainder as well as the quotient, and names the cause more clearly than the
      // check on the result could. `std::fmod` keeps the sign of the left operand: -7 % 3 is -1.
      if (op != '*' && b == 0) Fail("division by zero");
      value = Value::Number(Checked(op == '*' ? a * b : op == '/' ? a / b : std::fmod(a, b)));
    }
  }

  Value Unary(bool live) {
    if (Take("-")) {
      const Value value = Unary(live);
      // A dead operand is a placeholder that may be of another kind, so it is not asked for its
      // number.
      return live ? Value::Number(-NumberOf(value)) : value;
    }
    Take("+");
    return Primary(live);
  }

  Value Primary(bool live) {
    SkipSpace();
    if (at_ >= source_.size()) Fail("the expression ends too soon");
    const char next = source_[at_];
    if (Take("(")) {
      Value value = Conditional(live);
      Expect(")");
      return value;
    }
    if (next == '\'') {
      // There is no escape inside a quoted text: it ends at the very next quote.
      const size_t end = source_.find('\'', at_ + 1);
      if (end == std::string_view::npos) Fail("a text is not closed with '");
      Value value = Value::Text(std::string(source_.substr(at_ + 1, end - at_ - 1)));
      at_ = end + 1;
      return value;
    }
    if ((next >= '0' && next <= '9') || next == '.') return NumberLiteral();
    if (IsNameStart(next)) return Name(live);
    Fail(fmt::format("'{}' is not understood here", source_.substr(at_)));
  }

  // Called only at a digit or a dot, so a sign never gets this far. Parsing takes the longest
  // number it finds and leaves the rest: "2*x" gives 2 and stops at "*".
  Value NumberLiteral() {
    double number = 0;
    const auto [end, error] = std::from_chars(source_.data() + at_, source_.data() + source_.size(), number);
    if (error != std::errc()) Fail(fmt::format("'{}' is no number", source_.substr(at_)));
    at_ = end - source_.data();
    return Value::Number(number);
  }

  std::string_view ReadName() {
    const size_t start = at_;
    while (at_ < source_.size() && IsNameChar(source_[at_])) ++at_;
    return source_.substr(start, at_ - start);
  }

  Value Name(bool live) {
    const std::string_view name = ReadName();
    // An opening parenthesis decides between a function and a value, so a function and a value may
    // share a name.
    if (Take("(")) return Call(name, live);
    const std::string* text = scope_.FindValue(name);
    // From here on `text` may be null, but only when `live` is false. The later uses of it depend
    // on that.
    if (live && !text) Fail(fmt::format("'{}' is not defined", name));
    if (at_ < source_.size() && source_[at_] == '.') {
      ++at_;
      const std::string_view axis = ReadName();
      constexpr std::string_view kAxes = "xyzw";
      if (axis.size() != 1 || kAxes.find(axis[0]) == std::string_view::npos) {
        Fail(fmt::format("'{}.{}': a component is x, y, z or w", name, axis));
      }
      if (!live) return Value::Number(0);
      const std::vector<std::string_view> words = Words(*text);
      const size_t index = kAxes.find(axis[0]);
      // One number stands for every axis, as in content.
      if (words.size() != 1 && index >= words.size()) Fail(fmt::format("'{}' has no .{}", *text, axis));
      // With a value of "1 2 3", .y gives 2. With a value of "5", .z gives 5. An empty value has
      // no words and is refused above.
      return Value::FromText(words.size() == 1 ? words[0] : words[index]);
    }
    return live ? Value::FromText(*text) : Value::Number(0);
  }

  Value Call(std::string_view function, bool live) {
    std::vector<Value> arguments;
    if (!Take(")")) {
      do arguments.push_back(Conditional(live));
      while (Take(","));
      Expect(")");
    }
    // Runs in dead branches too, as does the search for the function, so a wrong argument count or
    // an unknown function is reported even where nothing is evaluated.
    const auto count = [&](size_t least, size_t most) {
      if (arguments.size() < least || arguments.size() > most) {
        Fail(least == most ? fmt::format("{} takes {} argument{}", function, least, least == 1 ? "" : "s")
                           : fmt::format("{} takes at least {} argument", function, least));
      }
    };
    constexpr size_t kAny = SIZE_MAX;
    std::vector<double> numbers;
    // Fills `numbers`, refusing other kinds, or returns false in a dead branch, where the caller
    // then answers with a placeholder 0.
    const auto read = [&] {
      if (!live) return false;
      for (const Value& argument : arguments) numbers.push_back(NumberOf(argument));
      return true;
    };

    if (function == "min" || function == "max") {
      count(1, kAny);
      if (!read()) return Value::Number(0);
      // `count` has made sure of at least one argument, without which there would be no element to
      // dereference.
      return Value::Number(function == "min" ? *std::ranges::min_element(numbers)
                                             : *std::ranges::max_element(numbers));
    }
    if (function == "pow") {
      count(2, 2);
      if (!read()) return Value::Number(0);
      return Value::Number(Checked(std::pow(numbers[0], numbers[1])));
    }
    if (function == "noise") {
      count(1, kAny);
      if (!read()) return Value::Number(0);
      return Value::Number(Noise(arguments));
    }
    const std::map<std::string_view, double (*)(double)> kSingle{
        {"abs", [](double x) { return std::abs(x); }},
        {"floor", [](double x) { return std::floor(x); }},
        {"round", [](double x) { return std::round(x); }},
        {"sqrt", [](double x) { return std::sqrt(x); }},
        {"sin", [](double x) { return std::sin(x * kDegreesToRadians); }},
        {"cos", [](double x) { return std::cos(x * kDegreesToRadians); }},
    };
    const auto single = kSingle.find(function);
    // The functions of several arguments returned above, so a name not found here is unknown
    // altogether.
    if (single == kSingle.end()) Fail(fmt::format("there is no function '{}'", function));
    count(1, 1);
    if (!read()) return Value::Number(0);
    return Value::Number(Checked(single->second(numbers[0])));
  }

  std::string_view source_;
  size_t at_ = 0;
  const Scope& scope_;
};

// Replaces "$name", "${expression}" and "$$" in `text`.
std::string Substitute(std::string_view text, const Scope& scope) {
  std::string result;
  for (size_t at = 0; at < text.size();) {
    const size_t dollar = text.find('$', at);
    // With no '$' left, `dollar` is `npos` and the length is larger than the rest, so `substr`
    // takes everything up to the end.
    result += text.substr(at, dollar - at);
    if (dollar == std::string_view::npos) break;
    const char next = dollar + 1 < text.size() ? text[dollar + 1] : '\0';
    if (next == '$') {
      result += '$';
      at = dollar + 2;
    } else if (next == '{') {
      // Texts in quotes may hold braces.
      size_t end = dollar + 2;
      for (bool quoted = false; end < text.size() && (quoted || text[end] != '}'); ++end) {
        if (text[end] == '\'') quoted = !quoted;
      }
      if (end >= text.size())
        throw ValueError(fmt::format("'{}' is not closed with }}", text.substr(dollar)));
      const std::string_view source = text.substr(dollar + 2, end - dollar - 2);
      try {
        result += Expression(source, scope).Evaluate().Format();
      } catch (const ValueError& error) {
        throw ValueError(fmt::format("in ${{{}}}: {}", source, error.what()));
      }
      at = end + 1;
    } else if (IsNameStart(next)) {
      // The short form stops at the first character that is no name character. With pos = "1 2",
      // "$pos.y" gives "1 2.y"; the component needs "${pos.y}".
      size_t end = dollar + 1;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      const std::string_view name = text.substr(dollar + 1, end - dollar - 1);
      const std::string* value = scope.FindValue(name);
      if (!value) throw ValueError(fmt::format("'{}' is not defined", name));
      result += *value;
      at = end;
    } else {
      throw ValueError(
          "'$' comes before a name, before '{' or before another '$'; write $$ for the sign itself");
    }
  }
  return result;
}

// Adds the attribute's name and location, which the evaluator does not know.
std::string Substitute(const Attribute& attribute, const Scope& scope) {
  try {
    return Substitute(attribute.value, scope);
  } catch (const ValueError& error) {
    throw ContentError(attribute.location, fmt::format("{}: {}", attribute.name, error.what()));
  }
}

// The name is taken literally, without substitution, so a "$" in it is refused. The returned
// reference points into `node`.
const std::string& RequireName(const Node& node, std::string_view attribute) {
  const Attribute& name = node.Require(attribute);
  if (!IsName(name.value)) {
    throw ContentError(name.location, fmt::format("'{}' is no name: use letters, digits and _", name.value));
  }
  return name.value;
}

void RequireEmpty(const Node& node) {
  if (!node.children.empty() || !Trim(node.text).empty())
    node.Fail(fmt::format("<{}> holds nothing", node.name));
}

// Expands one document and what it includes. The files it reads and the scopes it makes are kept until it is
// done, since macros point into them.
class Expander {
 public:
  // The outermost document has no including attribute, hence the null. Its root is returned and
  // its scope is not needed further.
  Node Load(std::string_view path, const std::vector<Attribute>& arguments) {
    return ExpandFile(path, Parse(path, nullptr), arguments).first;
  }

 private:
  using Children = std::vector<Node>;

  Scope& NewScope(const Scope* outer) { return scopes_.emplace_back(outer); }

  // A file included many times, once for each of a set of arguments say, is read and parsed once.
  const Node& Parse(std::string_view path, const Attribute* from) {
    std::string file = FileOf(path);
    // A hit returns the same node, not a copy. Macro definitions are compared by address, which
    // relies on this.
    if (const auto read = parsed_.find(file); read != parsed_.end()) return *read->second;
    std::string text;
    try {
      text = Content::Read(file);
    } catch (const ValueError& error) {
      // A failed include is reported at the attribute that asked for it. The outermost file has no
      // such place, so its error carries the file's own name.
      if (from) FailAttribute(*from, error.what());
      throw ContentError({std::make_shared<const std::string>(file), 0}, error.what());
    }
    // The tree is stored before its pointer is recorded, and a file that fails to parse leaves no
    // entry behind.
    files_.push_back(std::make_unique<Node>(ParseXml(text, file)));
    parsed_.emplace(std::move(file), files_.back().get());
    return *files_.back();
  }

  // The root with its children expanded, and the scope of the file's own `<Let>`s and `<Define>`s.
  std::pair<Node, Scope*> ExpandFile(std::string_view path, const Node& root,
                                     const std::vector<Attribute>& arguments) {
    // Matched by the pop at the end. An exception skips that pop, which does no harm because
    // nothing in this class resumes after an error and `LoadDocument` discards the whole object.
    chain_.emplace_back(path);
    // Two scopes are nested here: parameters outside, the file's own names inside. `Include` takes
    // names from the inner one only, so parameters do not leak into the including file.
    Scope& scope = NewScope(&BindParameters(path, root, arguments));
    Node result{.name = root.name, .location = root.location};
    for (const Node& child : root.children) {
      if (child.name != kParam) Expand(child, scope, result.children);
    }
    // The root's attributes also see the file's own values.
    for (const Attribute& attribute : root.attributes) {
      if (attribute.name == kIf)
        throw ContentError(attribute.location, "the root is always there: it takes no 'if'");
      result.attributes.push_back({attribute.name, Substitute(attribute, scope), attribute.location});
    }
    result.text = SubstituteText(root, scope);
    chain_.pop_back();
    return {std::move(result), &scope};
  }

  const Scope& BindParameters(std::string_view path, const Node& root,
                              const std::vector<Attribute>& arguments) {
    // Has no outer scope, so a file can't see the names of the file that includes it. Values reach
    // it only as arguments.
    Scope& parameters = NewScope(nullptr);
    for (const Attribute& argument : arguments) {
      const auto declares = [&](const Node& child) {
        return child.name == kParam && child.Text("name") == argument.name;
      };
      // Checked before binding, so that a misspelt argument is an error and not silently dropped.
      if (std::ranges::none_of(root.children, declares)) {
        throw ContentError(argument.location,
                           fmt::format("{} has no <Param name=\"{}\">", path, argument.name));
      }
    }
    for (const Node& param : root.children) {
      if (param.name != kParam) continue;
      param.AllowOnly({"name", "default"});
      RequireEmpty(param);
      const std::string& name = RequireName(param, "name");
      if (parameters.values.contains(name)) param.Fail(fmt::format("parameter '{}' is declared twice", name));
      const auto given = std::ranges::find(arguments, name, &Attribute::name);
      if (given != arguments.end()) {
        parameters.values[name] = given->value;
      } else if (const Attribute* fallback = param.Find("default")) {
        // Defaults see the parameters declared before them. With w defaulting to 4 and h to "${w *
        // 2}", h is 8, or 20 when w is given as 10. A given value was substituted by the caller
        // and is used as it stands.
        parameters.values[name] = Substitute(*fallback, parameters);
      } else {
        param.Fail(fmt::format("parameter '{}' has no default, and no value was given", name));
      }
    }
    return parameters;
  }

  void Expand(const Node& node, Scope& scope, Children& into) {
    // Tested before anything else, so an element left out may contain undefined names. An
    // expression needs its braces here as well: with n = 3, "${n gt 2}" becomes "true", whereas a
    // bare "n gt 2" is just a text that is not empty.
    if (const Attribute* condition = node.Find(kIf); condition && !IsTrue(Substitute(*condition, scope)))
      return;

    if (node.name == kParam) node.Fail("a <Param> belongs directly under the root");
    if (node.name == kLet) return Let(node, scope);
    if (node.name == kGroup) {
      node.AllowOnly({kIf});
      // A group only decides whether its children are there, so its `<Let>`s count outside it too.
      for (const Node& child : node.children) Expand(child, scope, into);
      return;
    }
    if (node.name == kRepeat) return Repeat(node, scope, into);
    if (node.name == kDefine) return Define(node, scope);
    if (node.name == kUse) return Use(node, scope, into);
    if (node.name == kInclude) return Include(node, scope, into);

    Node result{.name = node.name, .location = node.location};
    for (const Attribute& attribute : node.attributes) {
      if (attribute.name != kIf)
        result.attributes.push_back({attribute.name, Substitute(attribute, scope), attribute.location});
    }
    result.text = SubstituteText(node, scope);
    // Attributes and text were substituted in the outer scope, so an element's own inner `<Let>`s
    // reach only the children that follow them, and end with the element.
    Scope& inner = NewScope(&scope);
    for (const Node& child : node.children) Expand(child, inner, result.children);
    into.push_back(std::move(result));
  }

  static std::string SubstituteText(const Node& node, const Scope& scope) {
    try {
      return Substitute(node.text, scope);
    } catch (const ValueError& error) {
      node.Fail(error.what());
    }
  }

  static void Let(const Node& node, Scope& scope) {
    RequireEmpty(node);
    for (const Attribute& attribute : node.attributes) {
      if (attribute.name == kIf) continue;
      if (!IsName(attribute.name)) {
        throw ContentError(attribute.location,
                           fmt::format("'{}' is no name: use letters, digits and _", attribute.name));
      }
      // The right side is evaluated before the entry is created, so x="${x + 1}" in an inner scope
      // reads the outer x. Attributes are taken in order: with a="2" b="${a * 3}", b is 6.
      scope.values[attribute.name] = Substitute(attribute, scope);
    }
  }

  void Repeat(const Node& node, const Scope& scope, Children& into) {
    node.AllowOnly({kIf, "count", "each", "as", "index"});
    const Attribute* count = node.Find("count");
    const Attribute* each = node.Find("each");
    // True when both are present or both are missing.
    if (!count == !each) node.Fail("a <Repeat> has either 'count' or 'each'");
    std::vector<std::string> items;
    if (count) {
      if (node.Find("as")) node.Fail("'as' names the item of 'each'; with 'count' there is only 'index'");
      const std::string text = Substitute(*count, scope);
      const auto times = ParseInt(text);
      if (!times || *times < 0) FailAttribute(*count, fmt::format("'{}' is no count", text));
      // Only the number of items matters with 'count'; the texts stay empty and are not read. A
      // count of 0 gives no passes.
      items.resize(*times);
    } else {
      const std::string text = Substitute(*each, scope);
      // An empty list means no passes at all, not one pass with an empty item.
      if (!Trim(text).empty()) {
        for (std::string_view item : Split(text, ',')) items.emplace_back(Trim(item));
      }
    }
    const std::string* item = each ? &RequireName(node, "as") : nullptr;
    const std::string* index = node.Find("index") ? &RequireName(node, "index") : nullptr;

    for (size_t i = 0; i < items.size(); ++i) {
      // Every pass gets a fresh scope, so a `<Let>` inside the body can't carry over into the next
      // pass. The index starts at 0.
      Scope& inner = NewScope(&scope);
      if (index) inner.values[*index] = std::to_string(i);
      if (item) inner.values[*item] = items[i];
      for (const Node& child : node.children) Expand(child, inner, into);
    }
  }

  // Expands nothing in the body, so an undefined name in it shows up only when the macro is used.
  // Defaults, in contrast, are fixed here. A second definition of the same name in the same scope
  // replaces the first.
  static void Define(const Node& node, Scope& scope) {
    const std::string& name = RequireName(node, "name");
    Macro macro{.definition = &node};
    for (const Attribute& attribute : node.attributes) {
      if (attribute.name == "name" || attribute.name == kIf) continue;
      macro.parameters.emplace_back(attribute.name, Substitute(attribute, scope));
    }
    // The macro sees the scope as it is when used, so later `<Let>`s there count too.
    macro.scope = &scope;
    scope.macros[name] = std::move(macro);
  }

  void Use(const Node& node, const Scope& scope, Children& into) {
    RequireEmpty(node);
    const Attribute& name = node.Require("macro");
    const Macro* macro = scope.FindMacro(name.value);
    if (!macro) FailAttribute(name, fmt::format("there is no <Define name=\"{}\"> here", name.value));
    // Compares definitions, not names, so a macro may use another of the same name from elsewhere.
    // Recursion is refused outright, even where an 'if' would have ended it.
    if (std::ranges::find(active_, macro->definition) != active_.end()) {
      node.Fail(fmt::format("macro '{}' uses itself", name.value));
    }

    // The body hangs under the scope of the definition, not that of the caller, whose names reach
    // it only through arguments.
    Scope& inner = NewScope(macro->scope);
    for (const auto& [parameter, fallback] : macro->parameters) inner.values[parameter] = fallback;
    for (const Attribute& argument : node.attributes) {
      if (argument.name == "macro" || argument.name == kIf) continue;
      if (std::ranges::find(macro->parameters, argument.name, &std::pair<std::string, std::string>::first) ==
          macro->parameters.end()) {
        throw ContentError(argument.location,
                           fmt::format("macro '{}' has no parameter '{}'", name.value, argument.name));
      }
      // Arguments are evaluated in the caller's scope and overwrite the defaults set above.
      inner.values[argument.name] = Substitute(argument, scope);
    }
    active_.push_back(macro->definition);
    for (const Node& child : macro->definition->children) Expand(child, inner, into);
    active_.pop_back();
  }

  void Include(const Node& node, Scope& scope, Children& into) {
    RequireEmpty(node);
    const Attribute& pathAttribute = node.Require("path");
    const std::string path = Substitute(pathAttribute, scope);
    // Compares substituted paths. If a includes b and b includes a, the chain holds a and b, and
    // the message reads "a -> b -> a".
    if (std::ranges::find(chain_, path) != chain_.end()) {
      std::string cycle;
      for (auto step = std::ranges::find(chain_, path); step != chain_.end(); ++step) cycle += *step + " -> ";
      node.Fail(fmt::format("{} includes itself: {}{}", path, cycle, path));
    }

    std::vector<Attribute> arguments;
    for (const Attribute& attribute : node.attributes) {
      if (attribute.name != "path" && attribute.name != kIf) {
        arguments.push_back({attribute.name, Substitute(attribute, scope), attribute.location});
      }
    }
    // A copy that carries the substituted path and keeps the original location, so a failed read
    // is reported against the path actually tried.
    Attribute from = pathAttribute;
    from.value = path;
    auto [included, values] = ExpandFile(path, Parse(path, &from), arguments);
    // Only the children are spliced in, at the position of the `<Include>`. The included root's
    // own name, attributes and text are dropped.
    for (Node& child : included.children) into.push_back(std::move(child));
    // A palette or a set of macros is shared this way.
    for (auto& [name, value] : values->values) scope.values[name] = std::move(value);
    for (auto& [name, macro] : values->macros) scope.macros[name] = std::move(macro);
  }

  // Held by pointer so that nodes keep their address while the vector grows: `parsed_`, macros and
  // `active_` all point at them.
  std::vector<std::unique_ptr<Node>> files_;
  std::unordered_map<std::string, const Node*> parsed_;
  // A deque, since adding at its end leaves existing elements in place. Scopes point at each
  // other, and references to them are held across the recursion; a vector would leave those
  // dangling when it grows.
  std::deque<Scope> scopes_;
  // The files being expanded, outermost first.
  std::vector<std::string> chain_;
  // The definitions of the macros being expanded, innermost last. It spans included files, as
  // `chain_` does for paths.
  std::vector<const Node*> active_;
};

}  // namespace

// Each call starts with a new expander, so no parsed file or name is kept from one call to the
// next.
Node LoadDocument(std::string_view path, const std::vector<Attribute>& arguments) {
  return Expander().Load(path, arguments);
}

bool DocumentExists(std::string_view path) {
  // The path is checked first, so one that could lead out of the folder gives false and never
  // reaches `Exists`.
  return Content::IsSafePath(path) && Content::Exists(FileOf(path));
}

// Looks at the parsed file without expanding it, so no arguments are needed. Only direct children
// of the root count, not the parameters of included files. The file is read and parsed anew on
// each call.
bool HasParameter(std::string_view path, std::string_view name) {
  const std::string file = FileOf(path);
  const Node root = ParseXml(Content::Require(file), file);
  return std::ranges::any_of(
      root.children, [&](const Node& child) { return child.name == kParam && child.Text("name") == name; });
}

}  // namespace Engine
