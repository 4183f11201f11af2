/*
 * Runs one prefs verb against the store and answers the process's exit code. A verb is taken only
 * with its exact number of words; anything else falls through to the list of verbs at the end. The
 * code is 0 for success, 1 for a missing key or a failed ledger check, and 2 for wrong use or a
 * failed write. Results go to standard output and messages to standard error, so a script can read
 * the values alone.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "engine/core/Secrets.h"
#include "engine/store/PrefStore.h"
#include "game/core/MoneyLedger.h"
#include "game/core/UserData.h"

namespace {
const char* const kVerbs = "say list, get KEY, set KEY TYPE VALUE, delete KEY, ledger or ledger --check";

int fail(const std::string& message) {
  std::cerr << "puzzle prefs: " << message << "\n";
  return 2;
}
}  // namespace

int runPrefsCommand(engine::PrefStore& store, const std::vector<std::string>& args) {
  if (args.empty()) return fail(kVerbs);
  const std::string& verb = args[0];
  if (verb == "list" && args.size() == 1) {
    // A token shows masked; `get` of its key prints it.
    for (auto& e : store.list())
      std::cout << e.key << '\t' << e.type << '\t' << engine::shownValue(e.key, e.value) << '\n';
    return 0;
  }
  if (verb == "get" && args.size() == 2) {
    // Searching the list gives the value as text whatever its type, so no type has to be named.
    for (auto& e : store.list())
      if (e.key == args[1]) {
        std::cout << e.value << '\n';
        return 0;
      }
    std::cerr << "puzzle prefs: no key " << args[1] << "\n";
    return 1;
  }
  if (verb == "delete" && args.size() == 2) {
    // Checked first so that a missing key answers 1, apart from a delete that fails, which answers
    // 2.
    if (!store.hasKey(args[1])) {
      std::cerr << "puzzle prefs: no key " << args[1] << "\n";
      return 1;
    }
    return store.deleteKey(args[1]) ? 0 : fail("could not delete " + args[1]);
  }
  // The value is a single argument, so a string with spaces must be quoted in the shell.
  if (verb == "set" && args.size() == 4) {
    const std::string &key = args[1], &type = args[2], &value = args[3];
    const char* b = value.data();
    const char* e = value.data() + value.size();
    bool ok = false;
    if (type == "int") {
      std::int32_t v;
      auto r = std::from_chars(b, e, v);
      // Both tests are needed: "12abc" parses as 12 but stops before the end, while 2147483648 is
      // reported as out of range. Nothing is written in either case.
      if (r.ec != std::errc() || r.ptr != e) return fail("not a 32-bit integer: " + value);
      ok = store.setInt(key, v);
    } else if (type == "float") {
      float v;
      auto r = std::from_chars(b, e, v);
      if (r.ec != std::errc() || r.ptr != e) return fail("not a number: " + value);
      ok = store.setFloat(key, v);
    } else if (type == "string") {
      ok = store.setString(key, value);
    } else {
      return fail("TYPE is int, float or string, not " + type);
    }
    // Bad input has returned by now, so false here means that the store refused the write.
    return ok ? 0 : fail("could not write " + key);
  }
  if (verb == "ledger" && args.size() == 1) {
    // time, kind, yuan, tickets, balance after, level
    std::cout << MoneyLedger::RowsText(MoneyLedger::Rows(&store));
    return 0;
  }
  if (verb == "ledger" && args.size() == 2 && args[1] == "--check") {
    // Whether the rows explain the balance, and the levels paid more than once.
    const MoneyLedger::Check check = MoneyLedger::CheckRows(MoneyLedger::Rows(&store), UserData::redTicket);
    std::cout << check.Text();
    return check.clean() ? 0 : 1;
  }
  // Reached by an unknown verb and by a known one with the wrong number of words, such as get
  // without a key.
  return fail(kVerbs);
}
