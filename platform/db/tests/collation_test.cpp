/*
 * Checks the text comparison the database layer uses: Spanish alphabetical order where case never
 * counts, accents only break ties, and ñ is a letter of its own after n. A randomized test
 * requires the byte sort keys from detail::sortKeyUtf8 to order and match exactly as
 * detail::compareUtf8 does, so memcmp on keys and the direct comparison always agree. Other tests
 * cover the old-style LIKE wildcards, how recordset filters, sorts, program SQL and unique indexes
 * all inherit the comparison, and how Condition and Selection render back as the old SQL text for
 * display.
 */
#include "db_fixture.h"

#include "platform/db/collation.h"
#include "platform/db/condition.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <random>

using namespace db;

TEST(Collation, SpanishOrderIgnoringCase)
{
    // The names mix upper and lower case, accented and plain vowels, ñ and Ñ, a digit string and a
    // leading underscore.
    QStringList names
        = {"ñandú", "Oso", "nube", "Zamora", "árbol", "Abeja", "ábaco", "NUEZ", "Ávila", "10", "Ñu", "_x"};
    // std::sort needs a strict weak ordering, so the three-way result of compareText is turned
    // into a less-than test.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return compareText(a, b) < 0; });
    // Digits and the underscore come before every letter. Base letters decide first: "ábaco"
    // precedes "Abeja" because a sorts before e in the third place, whatever the accent or case.
    // Because ñ follows n, "ñandú" sorts after "NUEZ".
    EXPECT_EQ(
        names,
        (QStringList{"10", "_x", "ábaco", "Abeja", "árbol", "Ávila", "nube", "NUEZ", "ñandú", "Ñu", "Oso", "Zamora"}));
}

TEST(Collation, CaseNeverCountsAccentsOnlyBreakTies)
{
    // These differ only in case, so they compare equal.
    EXPECT_EQ(compareText(u"garcía", u"GARCÍA"), 0);
    // The base letters are the same, so the accent breaks the tie and the unaccented form comes
    // first.
    EXPECT_LT(compareText(u"Garcia", u"García"), 0);
    // The accent is only a tie-breaker: the base letters differ at the end (a against b), and that
    // decides before the accent is looked at.
    EXPECT_LT(compareText(u"García", u"Garcib"), 0);
    EXPECT_NE(compareText(u"Peña", u"Pena"), 0);
    // n sorts before ñ.
    EXPECT_LT(compareText(u"Pena", u"Peña"), 0);
    EXPECT_LT(compareText(u"Peñz", u"Peo"), 0); // ñ is a letter between n and o
    // When one text is a prefix of the other ignoring case, the shorter one sorts first.
    EXPECT_LT(compareText(u"GAR", u"garcia"), 0);
}

TEST(Collation, SortKeysOrderAndMatchAsTheComparison)
{
    // Letters with and without accents in both cases, ñ, ü, digits, blanks, punctuation, a
    // few letters outside Latin and a character beyond the basic plane.
    const QString alphabet
        = QString::fromUtf8("aAáÁàbBcCçÇeEéÉènNñÑoOóÓöuUúÚüÜyYzZ 09.,-_'´ßæøΩж") + QString::fromUcs4(U"\U0001D400");
    // A fixed seed makes the sample the same on every run, so a failing pair can be reproduced.
    std::mt19937 random(20240611);
    auto word = [&] {
        QString w;
        // Lengths run from 0 to 5, so empty texts are part of the sample.
        const int length = int(random() % 6);
        for (int i = 0; i < length; ++i) {
            const QChar c = alphabet[int(random() % alphabet.size())];
            w += c;
            // The last alphabet character is a surrogate pair. When its high half is drawn, the
            // low half is added after it so the word stays valid UTF-16.
            if (c.isHighSurrogate())
                w += alphabet[alphabet.indexOf(c) + 1];
        }
        return w;
    };
    std::vector<QByteArray> texts;
    for (int i = 0; i < 3000; ++i)
        texts.push_back(word().toUtf8());
    // The comparators give any negative or positive value, so both results are reduced to -1, 0 or
    // 1 before they are compared.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    // Plain byte order: memcmp over the common length decides, and if that prefix is equal the
    // shorter array comes first. For example "ab" against "abc" gives 0 over two bytes, then -1 by
    // size.
    auto memcmpOrder = [](const QByteArray& a, const QByteArray& b) {
        const int c = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
        return c != 0 ? c : int(a.size() > b.size()) - int(a.size() < b.size());
    };
    std::vector<QByteArray> keys;
    for (const QByteArray& t : texts)
        keys.push_back(detail::sortKeyUtf8(t.constData(), int(t.size())));
    int equalPairs = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        // j starts at i, so every text is also checked against itself. Steps of 1 to 7 visit about
        // a quarter of the later texts, roughly a million pairs in all.
        for (size_t j = i; j < texts.size(); j += 1 + random() % 7) {
            const int byComparison = sign(detail::compareUtf8(texts[i].constData(), int(texts[i].size()),
                                                              texts[j].constData(), int(texts[j].size())));
            // The key's byte order must give the same sign as the direct comparison.
            ASSERT_EQ(sign(memcmpOrder(keys[i], keys[j])), byComparison)
                << texts[i].toStdString() << " | " << texts[j].toStdString();
            // Keys must be byte-identical exactly when the comparison says equal, so texts that
            // differ only in case need the same key.
            ASSERT_EQ(keys[i] == keys[j], byComparison == 0)
                << texts[i].toStdString() << " | " << texts[j].toStdString();
            // Only pairs with different bytes that still compare equal are counted; self-pairs are
            // left out.
            equalPairs += byComparison == 0 && texts[i] != texts[j];
        }
    }
    // The sample holds pairs that differ only in case, so equality is really tried.
    EXPECT_GT(equalPairs, 0);
}

TEST(Collation, LikeTakesTheOldWildcards)
{
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        bool match;
    };
    // In these patterns * matches any run, ? one character, # one digit, [a-c] a range and [!a-c]
    // anything outside it; [*] stands for a literal star. Case is ignored, but an accented letter
    // does not match its plain form written in the pattern.
    const Case cases[] = {
        {u"GARCIA", u"gar*", true},
        {u"García", u"GARC?A", true},
        {u"García", u"GARCIA", false},
        {u"A12", u"A##", true},
        {u"A1B", u"A##", false},
        {u"Bea", u"[a-c]*", true},
        {u"Dora", u"[a-c]*", false},
        {u"Dora", u"[!a-c]*", true},
        {u"a*b", u"a[*]b", true},
        {u"", u"*", true},
        {u"abc", u"*c", true},
        {u"abcd", u"a*c", false},
        {u"5", u"5", true},
        {u"mississippi", u"*sip*", true},
    };
    // On failure the output shows the text and the pattern.
    for (const Case& c : cases)
        EXPECT_EQ(likeMatch(c.text, c.pattern), c.match)
            << QString::fromUtf16(c.text).toStdString() << " " << QString::fromUtf16(c.pattern).toStdString();
}

TEST_F(DbTest, CollationRulesEqualityRangesSortsAndUniqueness)
{
    Database db = createClients();
    Recordset rs = db.openRecordset("CLIENTES");
    for (const char* n : {"pérez", "Perez", "ALVAREZ", "Ñúñez", "nuñez", "Ortiz", "bravo"})
        addClient(rs, QString::fromUtf8(n));

    // In this sort, "nuñez" comes before "Ñúñez" because n precedes ñ, and "Perez" comes before
    // "pérez" because the unaccented form wins the tie.
    EXPECT_EQ(column(rs.sorted("CLIENTE"), "CLIENTE"),
              (QStringList{"ALVAREZ", "bravo", "nuñez", "Ñúñez", "Ortiz", "Perez", "pérez"}));
    // Equality ignores case but keeps accents, so "pérez" is not matched.
    EXPECT_EQ(column(rs.filtered(eq("CLIENTE", "PEREZ")), "CLIENTE"), (QStringList{"Perez"}));
    // From B up to but not including o: ALVAREZ falls below B. "Ortiz" is excluded because "o" is
    // its prefix and so sorts first. The ñ names stay below o.
    EXPECT_EQ(column(rs.filtered(ge("CLIENTE", "B") && lt("CLIENTE", "o")).sorted("CLIENTE"), "CLIENTE"),
              (QStringList{"bravo", "nuñez", "Ñúñez"}));
    // * covers the accented é and case is ignored, so both spellings match.
    EXPECT_EQ(column(rs.filtered(like("CLIENTE", "p*z")).sorted("CLIENTE"), "CLIENTE"),
              (QStringList{"Perez", "pérez"}));

    // SQL written by a program gets the same comparison on text columns.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES WHERE CLIENTE = ?", {Value("ortiz")}).toInt(), 1);

    // A unique index treats names that differ only in case as the same.
    TableDef t;
    t.name = "PROVEEDORES";
    t.fields = {FieldDef("NOMBRE_COMERCIAL", FieldType::Text, 50)};
    // The third member marks the index unique.
    t.indexes = {IndexDef{"INOMBRE", {"NOMBRE_COMERCIAL"}, true}};
    db.createTable(t);
    Recordset p = db.openRecordset("PROVEEDORES");
    p.addNew();
    p["NOMBRE_COMERCIAL"] = "Acme";
    p.update();
    p.addNew();
    p["NOMBRE_COMERCIAL"] = "ACME";
    // "ACME" equals "Acme" under the comparison, so the unique index refuses it.
    EXPECT_DB_ERROR(p.update(), DuplicateValue);
    // After the first refusal the record is still being added, so a second update fails the same
    // way and its message can be checked.
    try {
        p.update();
        ADD_FAILURE() << "a duplicate was written";
    } catch (const Error& e) {
        // The message ends with the field name in parentheses.
        EXPECT_TRUE(e.description().endsWith("(NOMBRE_COMERCIAL).")) << e.description().toStdString();
    }
    EXPECT_EQ(p.editMode(), EditMode::Adding); // the typing is kept so it can be corrected
    // Cancelling drops the refused row, so only the first name is stored.
    p.cancelUpdate();
    EXPECT_EQ(p.recordCount(), 1);
}

TEST(ConditionText, RendersAsTheOldSqlForShowing)
{
    // A quote inside a literal is doubled.
    EXPECT_EQ(eq("CLIENTE", "O'Neil").toText(), "CLIENTE = 'O''Neil'");
    // True renders as -1.
    EXPECT_EQ((gt("Monedas.Valor", 100) && eq("Billetes.Repetido", true)).toText(),
              "Monedas.Valor > 100 AND Billetes.Repetido = -1");
    // Dates render between # signs, day first: QDate(1999, 2, 1) gives 01-02-1999.
    EXPECT_EQ(ge("FechaAdquisicion", QDate(1999, 2, 1)).toText(), "FechaAdquisicion >= #01-02-1999#");
    // AND binds before OR: parentheses only where the tree needs them.
    const Condition a = eq("A", 1), b = eq("B", 2), c = eq("C", 3);
    EXPECT_EQ(((a && b) || c).toText(), "A = 1 AND B = 2 OR C = 3");
    EXPECT_EQ(((a || b) && c).toText(), "(A = 1 OR B = 2) AND C = 3");
    EXPECT_EQ(isNull("X").toText(), "X IS NULL");
    // An equality with a null Value renders as IS NULL, not as = NULL.
    EXPECT_EQ(eq("X", Value()).toText(), "X IS NULL");
    EXPECT_EQ(like("X", "ab*").toText(), "X LIKE 'ab*'");
    // An empty Condition drops out of an AND and leaves the other side unchanged.
    EXPECT_EQ((Condition() && a).toText(), "A = 1");
    const Selection s{gt("Monedas.Valor", 100), {Sort{"Referencia", false}}};
    EXPECT_EQ(s.toText(), " WHERE Monedas.Valor > 100 ORDER BY Referencia ASC");
    EXPECT_EQ((Selection{Condition(), {Sort{"Valor", true}}}).toText(), " ORDER BY Valor DESC");
    // The scaled integer is read in ten-thousandths, so 1234500 gives 123.45.
    EXPECT_EQ(Value::fromCurrencyScaled(1234500).toString(), "123.45");
}
