#pragma once
#include <QString>
#include <optional>

// The header tokens of FORMATO_IMPRESO: two characters between vertical bars ("|NC|").
// The engine walks the token list in entry order; each entry with a value replaces the
// first occurrence of its token still in the page, and only that one, so a code listed
// twice ("|PR|", "|TF|") fills two places in order. An entry without a value leaves
// the token as typed.
namespace zentrafix {

struct TemplateDocument;
struct LinePatternBlock;
enum class DocumentKind;

inline constexpr int kTokenEntries = 48;

// How many entries of the list a kind walks: 48 for invoices, delivery notes and supplier
// orders (47 "|RE|" and 48 "|IR|" are the equivalence surcharge's percent and amount), 38
// for budgets, 27 for workshop tickets.
int tokenListLength(DocumentKind kind);

// The token of an entry (1 to 48): "|NE|" for entry 1.
QString tokenText(int entry);

// The value of an entry for a document; nullopt leaves the token as typed (the entry has
// no value for the kind, or a field it needs cannot be read). pageCounter is the page
// number of "|1P|".
std::optional<QString> tokenValue(int entry, const TemplateDocument& doc, int pageCounter);

// "|EU|": the total in the second currency; empty when the business does not show one.
std::optional<QString> secondCurrencyText(const TemplateDocument& doc);

// Walks the kind's token list over the page text. A line-pattern block given is kept in
// step with the replacements, so a value holding a bracket cannot move the pattern.
void fillHeaderTokens(QString& page, const TemplateDocument& doc, int pageCounter, LinePatternBlock* block = nullptr);

} // namespace zentrafix
