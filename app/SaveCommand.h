#pragma once
// `titancity save ...`: looks into a save file and changes it with the game's own encodings.
//   list                              key<TAB>type<TAB>value lines, sorted by key
//   get KEY [--as TYPE]               the value on one line (by its store type without --as)
//   set KEY VALUE --as TYPE           writes it; may create the save file
//   delete KEY
//   --save PATH                       anywhere; the default save path otherwise
// TYPE is int, float, string, bool (true/false/1/0, stored as 1/0) or intlist ("0,3,5"; empty text is the
// empty list). Printed values escape backslash, tab and newline as \\, \t and \n so that each stays on one
// line; the owned-item lists print as their numbers with type intlist. Exit codes: 0 done; 1 the key is
// absent, holds another type than --as asks, or the change could not be saved (the store has said why); 2 bad
// usage or, for list/get/delete, no save file (those never create one).
#include <ostream>
#include <string>
#include <vector>

namespace tc {

// args are the words after "save".
int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tc
