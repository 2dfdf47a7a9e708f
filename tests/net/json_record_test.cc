/*
 * Runs the plain and lenient record readers, the tree reader and the writer over small records
 * declared beside their tests. RUMMY_RECORD lists the fields of a record, and the field names
 * serve as the JSON keys in both directions. Results carry a value and an error, and a failed read
 * must leave the value in its empty state. Later tests push generated texts just up to and beyond
 * the bounds on depth, list length, text size and record memory.
 */
#include "net/json_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace net {
namespace {

struct Row {
  std::string id;
  std::string name;
  // Lets EXPECT_EQ compare whole rows and lists of rows, which the defaulted comparison of Reply
  // relies on too.
  bool operator==(const Row&) const = default;
};
RUMMY_RECORD(Row, id, name)

struct Reply {
  std::string message;
  // The initializers matter: a read of {} is compared with a fresh Reply, and without them the
  // numbers and the flag would be indeterminate.
  int code = 0;
  long long big = 0;
  double amount = 0;
  float ratio = 0;
  bool flag = false;
  Row row;
  std::vector<Row> rows;
  std::vector<std::string> names;
  std::vector<int> numbers;
  // Stays unset for a missing key or null, while the plain text fields become empty text.
  std::optional<std::string> note;
  bool operator==(const Reply&) const = default;
};
RUMMY_RECORD(Reply, message, code, big, amount, ratio, flag, row, rows, names, numbers, note)

// What each reader gives for one input: a value, or a failed read (nullopt).
struct Case {
  const char* name;
  std::string text;
  // An unset optional here means that the read must fail, not that the reply is empty; an empty
  // reply is a Reply{} held in the optional.
  std::optional<Reply> plain;
  std::optional<Reply> lenient;
};

// Starts from an empty Reply, so a table row states just the fields that its input changes. The
// lambdas passed in capture nothing, which is what lets them convert to a function pointer.
Reply with(void (*fill)(Reply&)) {
  Reply r;
  fill(r);
  return r;
}

std::vector<Case> reader_cases() {
  const std::optional<Reply> fails;
  const Reply empty;
  return {
      {"empty object", "{}", empty, empty},
      {"missing keys keep the empty value", R"({"code":200})",
       with([](Reply& r) { r.code = 200; }), with([](Reply& r) { r.code = 200; })},
      {"unknown keys are ignored", R"({"code":5,"extra":{"deep":[1,"x",null]},"Code":7})",
       with([](Reply& r) { r.code = 5; }), with([](Reply& r) { r.code = 5; })},
      {"every field type", R"({"message":"hi \u00e9","code":-3,"big":9007199254740993,)"
       R"("amount":2.5,"ratio":0.25,"flag":true,"note":"n"})",
       with([](Reply& r) {
         r.message = "hi \xC3\xA9";
         r.code = -3;
         // This is 2^53 + 1, which a double cannot hold: a reader that went through double would
         // give 9007199254740992 and fail here.
         r.big = 9007199254740993LL;
         r.amount = 2.5;
         // 0.25 is exact in binary, so the float can be compared for equality after the conversion
         // from decimal text.
         r.ratio = 0.25f;
         r.flag = true;
         r.note = "n";
       }),
       with([](Reply& r) {
         r.message = "hi \xC3\xA9";
         r.code = -3;
         r.big = 9007199254740993LL;
         r.amount = 2.5;
         r.ratio = 0.25f;
         r.flag = true;
         r.note = "n";
       })},
      {"integer for a decimal field", R"({"amount":3})", with([](Reply& r) { r.amount = 3; }),
       with([](Reply& r) { r.amount = 3; })},
      // Number for text: only the lenient reader takes it, as its decimal text.
      {"integer for text", R"({"message":42})", fails, with([](Reply& r) { r.message = "42"; })},
      {"negative integer for text", R"({"note":-7})", fails, with([](Reply& r) { r.note = "-7"; })},
      {"decimal for text", R"({"message":12.5})", fails,
       with([](Reply& r) { r.message = "12.5"; })},
      {"large integer for text", R"({"message":18446744073709551615})", fails,
       with([](Reply& r) { r.message = "18446744073709551615"; })},
      // Quoted number for an integer: only the lenient reader, and only a whole number.
      {"quoted integer", R"({"code":"200"})", fails, with([](Reply& r) { r.code = 200; })},
      {"quoted negative integer", R"({"code":"-5"})", fails, with([](Reply& r) { r.code = -5; })},
      {"quoted long integer", R"({"big":"9007199254740993"})", fails,
       with([](Reply& r) { r.big = 9007199254740993LL; })},
      {"quoted decimal for integer", R"({"code":"1.5"})", fails, fails},
      {"quoted junk for integer", R"({"code":"20x"})", fails, fails},
      {"quoted blank for integer", R"({"code":" 20"})", fails, fails},
      {"empty text for integer", R"({"code":""})", fails, fails},
      {"quoted number for decimal", R"({"amount":"1.5"})", fails, fails},
      // Wrong types fail both readers.
      {"bool for integer", R"({"code":true})", fails, fails},
      {"decimal for integer", R"({"code":2.0})", fails, fails},
      {"number for bool", R"({"flag":1})", fails, fails},
      {"text for bool", R"({"flag":"true"})", fails, fails},
      {"bool for text", R"({"message":true})", fails, fails},
      {"object for text", R"({"message":{"a":1}})", fails, fails},
      {"array for record", R"({"row":[]})", fails, fails},
      {"object for list", R"({"rows":{}})", fails, fails},
      {"text for list", R"({"names":"a,b"})", fails, fails},
      {"integer above int", R"({"code":3000000000})", fails, fails},
      {"quoted integer above int", R"({"code":"3000000000"})", fails, fails},
      {"integer below int", R"({"code":-2147483649})", fails, fails},
      // Malformed text and documents that are not an object.
      {"cut short", R"({"code":200)", fails, fails},
      {"empty text", "", fails, fails},
      {"not JSON", "<html>502 Bad Gateway</html>", fails, fails},
      {"trailing comma", R"({"code":1,})", fails, fails},
      {"two documents", R"({} {})", fails, fails},
      {"bad UTF-8 in text", "{\"message\":\"\xFF\"}", fails, fails},
      {"array document", "[]", fails, fails},
      {"null document", "null", fails, fails},
      {"text document", R"("code")", fails, fails},
      // Nested records and lists.
      {"nested records and lists",
       R"({"row":{"id":"1","name":"a"},"rows":[{"id":"2"},{"name":"b","x":0}],)"
       R"("names":["x","y"],"numbers":[1,2,3]})",
       with([](Reply& r) {
         r.row = {"1", "a"};
         // Records in a list follow the same rules as the outer one: {"id":"2"} leaves name empty,
         // and the unknown key x in the second row is ignored.
         r.rows = {{"2", ""}, {"", "b"}};
         r.names = {"x", "y"};
         r.numbers = {1, 2, 3};
       }),
       with([](Reply& r) {
         r.row = {"1", "a"};
         r.rows = {{"2", ""}, {"", "b"}};
         r.names = {"x", "y"};
         r.numbers = {1, 2, 3};
       })},
      {"empty lists", R"({"rows":[],"names":[]})", empty, empty},
      {"number for text inside a list", R"({"rows":[{"id":5}]})", fails,
       with([](Reply& r) { r.rows = {{"5", ""}}; })},
      {"quoted number inside a list", R"({"numbers":[1,"2"]})", fails,
       with([](Reply& r) { r.numbers = {1, 2}; })},
      {"wrong type deep inside", R"({"rows":[{"id":"1"},{"name":[]}]})", fails, fails},
      // Null reads as a missing key, also inside lists.
      {"null values", R"({"message":null,"code":null,"row":null,"rows":null,"note":null})",
       empty, empty},
      {"null list element", R"({"rows":[null,{"id":"1"}],"names":[null]})",
       with([](Reply& r) {
         // A null element keeps its place instead of being dropped: two elements go in, and two
         // rows come out, the first one empty.
         r.rows = {{}, {"1", ""}};
         r.names = {""};
       }),
       with([](Reply& r) {
         r.rows = {{}, {"1", ""}};
         r.names = {""};
       })},
  };
}

TEST(JsonRecord, BothReadersOnATableOfInputs) {
  for (const Case& c : reader_cases()) {
    SCOPED_TRACE(c.name);
    // Both readers get the same text, so a row with differing expectations shows exactly where the
    // lenient one accepts more.
    const JsonRead<Reply> plain = json_read<Reply>(c.text);
    const JsonRead<Reply> lenient = json_read_lenient<Reply>(c.text);
    EXPECT_EQ(plain.ok(), c.plain.has_value()) << plain.error;
    EXPECT_EQ(lenient.ok(), c.lenient.has_value()) << lenient.error;
    // A failed read hands back nothing of the reply.
    EXPECT_EQ(plain.value, c.plain.value_or(Reply{}));
    // For a row that must fail, value_or supplies an empty Reply, so a half-filled value would be
    // caught.
    EXPECT_EQ(lenient.value, c.lenient.value_or(Reply{}));
    if (!plain.ok()) {
      EXPECT_FALSE(plain.error.empty());
    }
  }
}

TEST(JsonRecord, FailureNamesThePathAndTypesButNeverTheValue) {
  // List positions in the path count from 0: the second row holds the boolean, hence rows[1].id.
  const auto deep = json_read<Reply>(R"({"rows":[{"id":"1"},{"id":true}]})");
  EXPECT_EQ(deep.error, "rows[1].id: expected text, got boolean");

  // The lenient reader is used because it tries to turn quoted text into an integer. Its error
  // must name the key, code, yet leave out the text that failed to convert.
  const auto secret = json_read_lenient<Reply>(R"({"code":"f00dfeed-secret"})");
  ASSERT_FALSE(secret.ok());
  EXPECT_EQ(secret.error.find("secret"), std::string::npos) << secret.error;
  EXPECT_NE(secret.error.find("code"), std::string::npos) << secret.error;

  // Text that does not parse has no path to report; a wrong type at the top is reported under the
  // name "the document".
  EXPECT_EQ(json_read<Reply>("{").error, "malformed JSON");
  EXPECT_EQ(json_read<Reply>("[]").error, "the document: expected an object, got array");
}

struct Out {
  std::string name;
  // Unset and empty text are written differently: the first gives null, the second "".
  std::optional<std::string> img;
  int code = 0;
  double amount = 0;
  bool on = false;
  std::vector<Row> rows;
};
RUMMY_RECORD(Out, name, img, code, amount, on, rows)

TEST(JsonRecord, WriterKeepsDeclaredOrderAndWritesNullForUnsetText) {
  Out out;
  out.name = "zed \"q\"";
  out.code = 7;
  out.amount = 1.5;
  // The ids run 2, 1 so that a writer which sorted the rows would be noticed. The field on is
  // never set and must still be written, as false.
  out.rows = {{"2", "b"}, {"1", "a"}};
  EXPECT_EQ(json_write(out),
            R"({"name":"zed \"q\"","img":null,"code":7,"amount":1.5,"on":false,)"
            R"("rows":[{"id":"2","name":"b"},{"id":"1","name":"a"}]})");
  // An empty but set optional must not fall back to null.
  out.img = "";
  EXPECT_NE(json_write(out).find(R"("img":"",)"), std::string::npos);

  // What the writer writes, the plain reader reads back.
  const auto back = json_read<Out>(json_write(out));
  // The error is streamed so that a failed read back says which field it stopped at.
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.value.name, out.name);
  EXPECT_EQ(back.value.img, out.img);
  EXPECT_EQ(back.value.rows, out.rows);

  // A list of records at the top, and text that is not UTF-8, write without throwing.
  EXPECT_EQ(json_write(std::vector<Row>{{"1", "\xFF"}}), "[{\"id\":\"1\",\"name\":\"\xEF\xBF\xBD\"}]");
}

TEST(JsonRecord, TreeReaderHandsOutATreeOrAnError) {
  const auto tree = json_tree(R"({"gameDataList":[{"id":"9","name":"t"}],"code":200})");
  // Stops on failure, because the lines below index into the tree and a failed read leaves it
  // null.
  ASSERT_TRUE(tree.ok());
  ASSERT_TRUE(tree.value["gameDataList"].is_array());
  // A record can be read from any part of a tree, so the list need not belong to a declared
  // record.
  const auto first = json_from_tree<Row>(tree.value["gameDataList"][0]);
  ASSERT_TRUE(first.ok());
  // The parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(first.value, (Row{"9", "t"}));
  // The path starts at the value handed in, so the error says "the document" although the number
  // sits under code.
  EXPECT_EQ(json_from_tree<Row>(tree.value["code"]).error,
            "the document: expected an object, got number");

  for (const char* bad : {"", "{", "nul", "[1,]", "{\"a\":}"}) {
    SCOPED_TRACE(bad);
    const auto r = json_tree(bad);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.value.is_null());
  }
  // Unlike the record reader, which refuses a bare text as a document, the tree reader takes any
  // JSON value at the top.
  EXPECT_TRUE(json_tree("\"just text\"").ok());
}

// Builds depth openings, a 1, and as many closings: nested(2) gives [[1]], and nested(2,
// "{\"a\":", "}") gives {"a":{"a":1}}.
std::string nested(std::size_t depth, const char* open = "[", const char* close = "]") {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += "1";
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// Joins n copies of row into a list: rows_of(3) gives [{},{},{}] and rows_of(0) gives []. The
// comma goes before each row but the first, since a stray one would make the text malformed.
std::string rows_of(std::size_t n, const char* row = "{}") {
  std::string text = "[";
  for (std::size_t i = 0; i < n; ++i) text += (i ? "," : "") + std::string(row);
  return text + "]";
}

// What a text from the network may cost is bounded; beyond a bound it is refused with the
// bound as its reason, like malformed text, and no tree is left.
TEST(JsonRecord, TheTreeReaderRefusesTextBeyondItsBounds) {
  struct Bound {
    const char* name;
    std::string text;
    const char* error;  // nullptr: read
  };
  // The list in the middle counts as a level too, so 127 objects around it make exactly the 128
  // allowed.
  std::string object_deep;
  for (std::size_t i = 0; i < kJsonMaxDepth - 1; ++i) object_deep += "{\"a\":";
  object_deep += "[1]" + std::string(kJsonMaxDepth - 1, '}');
  // Each text is built to meet one bound. 333000 empty rows come to 999001 bytes, well below the
  // text bound, so the list length refuses them. The long text is two bytes over, because its
  // quotes count. The cut text holds 50 openings, the 1 and 9 closings, so it is malformed
  // although its depth is allowed.
  const Bound cases[] = {
      {"as deep as allowed", nested(kJsonMaxDepth), nullptr},
      {"objects as deep as allowed", object_deep, nullptr},
      {"one level deeper", nested(kJsonMaxDepth + 1), "JSON nested deeper than 128"},
      {"75000 levels", nested(75000), "JSON nested deeper than 128"},
      {"objects far too deep", nested(75000, "{\"a\":", "}"), "JSON nested deeper than 128"},
      {"deep inside an event", R"(["ev",)" + nested(200) + "]", "JSON nested deeper than 128"},
      {"as long a list as allowed", rows_of(kJsonMaxListLength, "0"), nullptr},
      {"a longer list", rows_of(kJsonMaxListLength + 1, "0"), "a JSON list longer than 10000"},
      {"1 MB of empty rows", rows_of(333000), "a JSON list longer than 10000"},
      {"too long a text", "\"" + std::string(kJsonMaxText, 'x') + "\"",
       "a JSON text longer than 4194304 bytes"},
      {"cut short deep down", nested(50).substr(0, 60), "malformed JSON"},
  };
  for (const Bound& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = json_tree(c.text);
    if (!c.error) {
      EXPECT_TRUE(r.ok()) << r.error;
      // An accepted text has no error to compare, and its tree is not null, so the checks below do
      // not apply.
      continue;
    }
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.value.is_null());
  }
}

// A login row holds 56 strings: a reply of empty rows would cost far more than its text.
struct WideRow {
  // Where a std::string takes 32 bytes, a row takes 1792, so 10000 rows written in about 30 KB of
  // text need almost 18 MB.
  std::string f[56];
};
// Written by hand in place of RUMMY_RECORD. The empty tuple means that no key is read into the
// row, yet each row still takes up the room of its 56 strings.
[[maybe_unused]] inline auto rummy_record_fields(const WideRow*) { return std::make_tuple(); }

struct WideRows {
  // Two lists are needed to reach the memory bound: either one alone may be full without breaking
  // the bound on list length.
  std::vector<WideRow> rows;
  std::vector<WideRow> more;
};
RUMMY_RECORD(WideRows, rows, more)

TEST(JsonRecord, BothReadersRefuseARecordBeyondItsMemoryBound) {
  struct Bound {
    const char* name;
    std::string text;
    const char* error;  // nullptr: read
  };
  const std::string full = rows_of(kJsonMaxListLength);
  // The memory bound covers the whole record, not each list. The first list fits, so the error
  // names more, the field where the total goes over. A null row costs the same, because it still
  // becomes an empty WideRow.
  const Bound cases[] = {
      {"a full list of empty rows", R"({"rows":)" + full + "}", nullptr},
      {"two full lists", R"({"rows":)" + full + R"(,"more":)" + full + "}",
       "more: the reply is larger than its record may be"},
      {"1 MB of empty rows", R"({"rows":)" + rows_of(333000) + "}",
       "a JSON list longer than 10000"},
      {"null rows count as much", R"({"rows":)" + full + R"(,"more":)" +
                                      rows_of(kJsonMaxListLength, "null") + "}",
       "more: the reply is larger than its record may be"},
  };
  for (const Bound& c : cases) {
    SCOPED_TRACE(c.name);
    // The bound must hold in both modes, as leniency concerns types and not size.
    for (JsonReader mode : {JsonReader::kPlain, JsonReader::kLenient}) {
      const auto r = json_read<WideRows>(c.text, mode);
      if (!c.error) {
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.value.rows.size(), kJsonMaxListLength);
      } else {
        EXPECT_EQ(r.error, c.error);
        // Even rows, which was within the bound when more went over it, must not be left in the
        // value.
        EXPECT_TRUE(r.value.rows.empty() && r.value.more.empty());
      }
    }
  }
}

// The server's settings record has close to ninety keys; the field list must take them all.
struct Wide {
  std::string f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15;
  std::string f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30;
  std::string f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45;
  std::string f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59, f60;
  std::string f61, f62, f63, f64, f65, f66, f67, f68, f69, f70, f71, f72, f73, f74, f75;
  std::string f76, f77, f78, f79, f80, f81, f82, f83, f84, f85, f86, f87, f88, f89, f90;
};
// The order here is the order in which the writer puts out the keys. A field left out of such a
// list would be neither read nor written.
RUMMY_RECORD(Wide, f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12, f13, f14, f15, f16,
             f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33,
             f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50,
             f51, f52, f53, f54, f55, f56, f57, f58, f59, f60, f61, f62, f63, f64, f65, f66, f67,
             f68, f69, f70, f71, f72, f73, f74, f75, f76, f77, f78, f79, f80, f81, f82, f83, f84,
             f85, f86, f87, f88, f89, f90)

TEST(JsonRecord, RecordWithNinetyFields) {
  // The keys come out of order and from both ends and the middle of the list, so they must be
  // matched by name and not by position.
  const auto r = json_read<Wide>(R"({"f90":"last","f01":"first","f45":"mid"})");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.value.f01, "first");
  EXPECT_EQ(r.value.f45, "mid");
  EXPECT_EQ(r.value.f90, "last");
  const std::string text = json_write(r.value);
  // Searching backwards from position 0 can match just at the start, so a result of 0 means that
  // the text begins with these keys.
  EXPECT_EQ(text.rfind(R"({"f01":"first","f02":"",)", 0), 0u);
  EXPECT_NE(text.find(R"("f89":"","f90":"last"})"), std::string::npos);
}

struct Banner {
  std::string id;
  // A default json value is null, so a missing key and an explicit null look the same after
  // reading, and both are written as null.
  nlohmann::json updatedDate;
};
RUMMY_RECORD(Banner, id, updatedDate)

// A key the server fills with text, a number or null is kept exactly as it came, by both
// readers, and written back unchanged.
TEST(JsonRecord, AnyValueFieldKeepsWhatItGets) {
  struct AnyCase {
    const char* body;
    nlohmann::json expected;
    const char* written;
  };
  // In the last row the object comes back with a before b, because nlohmann::json keeps object
  // keys sorted; the values themselves are unchanged.
  const AnyCase cases[] = {
      {R"({"id":"1","updatedDate":"2024-03-05 14:07:09"})", "2024-03-05 14:07:09",
       R"({"id":"1","updatedDate":"2024-03-05 14:07:09"})"},
      {R"({"id":"1","updatedDate":1709647629})", 1709647629,
       R"({"id":"1","updatedDate":1709647629})"},
      {R"({"id":"1","updatedDate":null})", nullptr, R"({"id":"1","updatedDate":null})"},
      {R"({"id":"1"})", nullptr, R"({"id":"1","updatedDate":null})"},
      {R"({"id":"1","updatedDate":{"b":[1,"x"],"a":false}})",
       nlohmann::json::parse(R"({"b":[1,"x"],"a":false})"),
       R"({"id":"1","updatedDate":{"a":false,"b":[1,"x"]}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Neither mode may convert this field: 1709647629 has to stay a number and the date has to
    // stay text, even with the lenient reader.
    for (const JsonReader mode : {JsonReader::kPlain, JsonReader::kLenient}) {
      const auto r = json_read<Banner>(c.body, mode);
      ASSERT_TRUE(r) << r.error;
      EXPECT_EQ(r.value.id, "1");
      EXPECT_EQ(r.value.updatedDate, c.expected);
      EXPECT_EQ(json_write(r.value), c.written);
    }
  }
  // The value beside it is still read strictly.
  EXPECT_FALSE(json_read<Banner>(R"({"id":1,"updatedDate":"x"})"));
  // A list of records can also be the document itself. The number 2 and the text "3" must keep
  // their own types side by side, and the missing ids are no error.
  const auto rows = json_read<std::vector<Banner>>(R"([{"updatedDate":2},{"updatedDate":"3"}])");
  ASSERT_TRUE(rows) << rows.error;
  EXPECT_EQ(rows.value[0].updatedDate, 2);
  EXPECT_EQ(rows.value[1].updatedDate, "3");
}

}  // namespace
}  // namespace net
