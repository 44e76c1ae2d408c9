/*
 * Checks the document model without printing. A new Connect hands out three separate sections with
 * the initial font, empty text and zero rules. It also hands out a page with margins of 567 and
 * numbering on, and it has no destination. Stored values come back unchanged even when they are
 * out of range, the parts stay shared and alive after the document is gone, and the library's
 * identities are all distinct.
 */
#include "printora/border.h"
#include "printora/connect.h"
#include "printora/identity.h"
#include "printora/page.h"
#include "printora/section.h"

#include <gtest/gtest.h>

#include <set>

using namespace printora;

TEST(DocumentModel, NewDocumentHoldsTheInitialValues)
{
    Connect doc;
    for (const auto& section : {doc.Body(), doc.Header(), doc.Footer()}) {
        ASSERT_TRUE(section);
        EXPECT_EQ(section->FontName(), QStringLiteral("Ariel"));
        EXPECT_FALSE(section->FontBold());
        EXPECT_FALSE(section->FontItalic());
        EXPECT_EQ(section->FontSize(), QStringLiteral("10"));
        EXPECT_TRUE(section->Text().isEmpty());
        const auto border = section->Border();
        ASSERT_TRUE(border);
        EXPECT_EQ(border->Top(), 0);
        EXPECT_EQ(border->Bottom(), 0);
        EXPECT_EQ(border->Left(), 0);
        EXPECT_EQ(border->Right(), 0);
    }
    // Each section and each border is its own object, so setting one never changes another.
    EXPECT_NE(doc.Body(), doc.Header());
    EXPECT_NE(doc.Header(), doc.Footer());
    EXPECT_NE(doc.Body()->Border(), doc.Footer()->Border());

    const auto page = doc.Page();
    EXPECT_EQ(page->TopMargin(), 567);
    EXPECT_EQ(page->BottomMargin(), 567);
    EXPECT_EQ(page->LeftMargin(), 567);
    EXPECT_EQ(page->RightMargin(), 567);
    EXPECT_TRUE(page->PageNumbers());
    // PageNumbers reads as on while the raw stored value is -1, the automation true.
    EXPECT_EQ(page->PageNumbersValue(), -1);
    EXPECT_EQ(page->Number(), 0);
    EXPECT_EQ(page->Orientation(), PaginexPortrait);
    EXPECT_FALSE(doc.Destination());
}

TEST(DocumentModel, ValuesAreStoredAsGivenAndSharedByEveryReference)
{
    auto doc = std::make_unique<Connect>();
    const auto border = doc->Header()->Border();
    EXPECT_EQ(border, doc->Header()->Border());
    doc->Header()->Border()->setBottom(-3);
    EXPECT_EQ(border->Bottom(), -3);

    const auto body = doc->Body();
    body->setFontSize(QStringLiteral("big"));
    EXPECT_EQ(doc->Body()->FontSize(), QStringLiteral("big"));
    *body = QStringLiteral("first line\r");
    EXPECT_EQ(doc->Body()->Text(), QStringLiteral("first line\r"));

    // There are no range checks: zero or negative margins and an orientation outside the
    // enumeration are kept exactly as given.
    doc->Page()->setLeftMargin(0);
    doc->Page()->setTopMargin(-100);
    doc->Page()->setOrientation(static_cast<PaginexPageOrientation>(7));
    EXPECT_EQ(doc->Page()->LeftMargin(), 0);
    EXPECT_EQ(doc->Page()->TopMargin(), -100);
    EXPECT_EQ(doc->Page()->Orientation(), 7);

    doc->Page()->setPageNumbersValue(1);
    EXPECT_EQ(doc->Page()->PageNumbersValue(), 1);

    // References outlive the document that made them.
    doc.reset();
    // body and border are shared_ptr copies, so their values still read back after the Connect is
    // destroyed.
    EXPECT_EQ(body->Text(), QStringLiteral("first line\r"));
    EXPECT_EQ(border->Bottom(), -3);
}

TEST(DocumentModel, EveryIdentityIsItsOwn)
{
    const std::set<QUuid> ids{kLibraryId,          kSectionInterfaceId, kPageInterfaceId,  kBorderInterfaceId,
                              kConnectInterfaceId, kConnectEventsId,    kSectionClassId,   kPageClassId,
                              kBorderClassId,      kConnectClassId,     kOrientationEnumId};
    // Eleven entries left in the set means no two identities are equal. The second check rules out
    // any identity left as the null QUuid.
    EXPECT_EQ(ids.size(), 11u);
    EXPECT_EQ(ids.count(QUuid()), 0u);
}
