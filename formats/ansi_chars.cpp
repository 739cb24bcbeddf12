#include "formats/ansi_chars.h"

#include <vector>

namespace kav {

bool isLeadByteOfCodePage(int codePage, unsigned char byte) {
  switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
  }
}

std::size_t nextCharacter(std::string_view text, std::size_t at,
                          const LeadBytePredicate& isLeadByte) {
  const bool lead = isLeadByte && isLeadByte(static_cast<unsigned char>(text[at]));
  return lead && at + 1 < text.size() ? at + 2 : at + 1;
}

std::size_t lastCharacterIn(std::string_view text, std::string_view characters,
                            const LeadBytePredicate& isLeadByte) {
  std::size_t found = std::string_view::npos;
  for (std::size_t at = 0; at < text.size(); at = nextCharacter(text, at, isLeadByte)) {
    const std::size_t next = nextCharacter(text, at, isLeadByte);
    if (next == at + 1 && characters.find(text[at]) != std::string_view::npos) found = at;
  }
  return found;
}

std::size_t lengthOfFirstCharacters(std::string_view text, std::size_t count,
                                    const LeadBytePredicate& isLeadByte) {
  std::size_t at = 0;
  for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) {
    at = nextCharacter(text, at, isLeadByte);
  }
  return at;
}

std::size_t startOfLastCharacters(std::string_view text, std::size_t count,
                                  const LeadBytePredicate& isLeadByte) {
  if (count == 0) return text.size();
  // Where a character starts is known only from the front of the text: a byte in the lead
  // range can as well be the trail of the character before it.
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); at = nextCharacter(text, at, isLeadByte)) {
    starts.push_back(at);
  }
  return count < starts.size() ? starts[starts.size() - count] : 0;
}

}  // namespace kav
