#pragma once
// `titancity save ...`: looks into a save file and changes it with the game's own encodings.
//   list                              key<TAB>type<TAB>value lines, sorted by key
//   get KEY [--as TYPE]               the value on one line (by its store type without --as)
//   set KEY VALUE --as TYPE           writes it; may create the save file
//   delete KEY
//   --save PATH                       anywhere; the default save path otherwise
// TYPE is int, float, string, bool (true/false/1/0, stored as 1/0) or intlist ("0,3,5"; empty text is the
// empty list). Printed values escape backslash, tab and newline as \\, \t and \n so that each stays on one
// line; the owned-item lists print as their numbers with type intlist (one that does not decode prints as the
// text it is, with a note on stderr). set refuses a key or value that is not valid UTF-8. list and get only
// read: they never lock, stamp, migrate or move the file, and a damaged file is reported and left as it is;
// delete of an absent key changes nothing either. Exit codes: 0 done; 1 the key is absent, holds another type
// than --as asks (text that is not a list included), the file cannot be read, or the change could not be
// saved (the store has said why); 2 bad usage (an unknown --as type or a value that does not parse included)
// or, for list/get/delete, no save file (those never create one).
#include <ostream>
#include <string>
#include <vector>

namespace tc {

// args are the words after "save".
int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tc
