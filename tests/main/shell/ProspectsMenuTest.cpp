// The menu entry "Prospects" opens the list of the prospect codes, their figures computed first.
#include "FProspect.h"
#include "MProspect.h"
#include "ModalDriver.h"
#include "PrincipaleFixture.h"

#include <QDialog>

namespace {

using PrincipaleProspects = FenetrePrincipaleTest;

} // namespace

TEST_F(PrincipaleProspects, TheProspectsEntryOpensTheirList)
{
    sql(QStringLiteral("INSERT INTO PROSPECT (LIBELLE, CLIENT_ASSOCIES) VALUES ('Salon', 9)"));
    Fenetre();
    QAction* entree = Action(QStringLiteral("Prospects1"));
    ASSERT_NE(entree, nullptr);
    EXPECT_TRUE(entree->isEnabled());
    QString titre;
    int associes = -1;
    OnNextModal(QStringLiteral("FrmProspect"), [&](QWidget* liste) {
        titre = liste->windowTitle();
        associes = MdProspect->QrProspect.FieldByName(QStringLiteral("CLIENT_ASSOCIES")).AsInteger();
        static_cast<QDialog*>(liste)->reject();
    });
    entree->trigger();
    EXPECT_EQ(titre, QStringLiteral("Prospects"));
    // No customer carries the code: the count written by hand is computed again.
    EXPECT_EQ(associes, 0);
    EXPECT_EQ(FrmProspect, nullptr);
    EXPECT_EQ(MdProspect, nullptr);
}
