// The internet links list and its entry window: a new link's defaults and fresh tag, the
// duplicate code refused only on a creation, the code locked on a modification, the list's order.
#include "DocumentsFixture.h"
#include "FAjoutLiensWeb.h"
#include "FLiensInternet.h"
#include "MLiensInternet.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

struct LiensInternet : DocumentsFixture {
    std::unique_ptr<TFrmLiensInternet> liste;

    void TearDown() override
    {
        // The window goes first, while the company it reads from is still open.
        liste.reset();
        DocumentsFixture::TearDown();
    }
    void ouvrirListe()
    {
        liste = std::make_unique<TFrmLiensInternet>();
        // The unique_ptr owns the window. If closing it also deleted it, reset would free it a
        // second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    void lien(const QString& Code, int Tag)
    {
        // The label repeats the code, and MENU is 'F', so a 'T' read back later can only come from
        // the entry window.
        inserer(QStringLiteral("LIEN_WEB"),
            {{QStringLiteral("CODE_LIEN"), Code}, {QStringLiteral("LIBELLE"), Code},
                {QStringLiteral("LIEN"), QStringLiteral("https://exemple.test/") + Code}, {QStringLiteral("MENU"), QStringLiteral("F")},
                {QStringLiteral("TAG"), Tag}});
    }
};

} // namespace

TEST_F(LiensInternet, ANewLinkIsInTheMenuWithAFreshTagAndAnExistingCodeIsRefused)
{
    // A tag past a small integer, from a base filled elsewhere.
    lien(QStringLiteral("IMPOTS"), 40000);
    ouvrirListe();
    // The step is registered before the click, because the click opens a modal window and returns
    // only once that window has closed.
    OnNextModal([](QWidget* f) {
        auto* s = static_cast<TFrmAjoutLiensWeb*>(f);
        EXPECT_TRUE(s->EdCode->isEnabled());
        EXPECT_TRUE(s->CbxMenu->isChecked());
        // Three saves follow in the same window. This one has an empty code and gives the first
        // error, the next has the existing code IMPOTS and gives the second, and the last one
        // passes.
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        TypeText(s->EdCode, QStringLiteral("IMPOTS"), AfterTyping::Leave);
        TypeText(s->EdLibelle, QStringLiteral("Impôts"), AfterTyping::Leave);
        TypeText(s->EdLien, QStringLiteral("https://impots.gouv.fr"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
        // Only the code is typed again. The label and the link must have survived the two
        // refusals, as the row read at the end shows.
        TypeText(s->EdCode, QStringLiteral("URSSAF"), AfterTyping::Leave);
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    ExpectModalStepsDone();
    // The exact list also proves that the third save raised no error.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Le champ \"<B>CODE_LIEN</B>\" est obligatoire"),
            QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie")}));
    EXPECT_EQ(valeur(QStringLiteral("SELECT MENU || '|' || LIBELLE || '|' || LIEN FROM LIEN_WEB WHERE CODE_LIEN = 'URSSAF'")).toString(),
        QString::fromUtf8("T|Impôts|https://impots.gouv.fr"));
    // With 40000 already taken, a fresh tag has to be above it, so 40001 would pass and a value
    // cut to 16 bits would not.
    EXPECT_GT(valeur(QStringLiteral("SELECT TAG FROM LIEN_WEB WHERE CODE_LIEN = 'URSSAF'")).toInt(), 40000);
}

TEST_F(LiensInternet, AModificationLocksTheCodeAndNeverTestsIt)
{
    lien(QStringLiteral("BANQUE"), 1);
    lien(QStringLiteral("URSSAF"), 2);
    lien(QStringLiteral("AMELI"), 3);
    ouvrirListe();
    QStringList codes;
    TSQuery& liens = liste->Module->QrLiens;
    for (liens.First(); !liens.Eof(); liens.Next())
        codes << liens.FieldByName(QStringLiteral("CODE_LIEN")).AsString();
    // The rows come in reverse alphabetical order. The tags read 2, 1, 3 in that order, so neither
    // the tag nor the order of insertion explains it.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("URSSAF"), QStringLiteral("BANQUE"), QStringLiteral("AMELI")}));
    // The loop has left the cursor past the end. Back on the first row, URSSAF is the link that
    // BtnModifier opens.
    liens.First();
    OnNextModal([](QWidget* f) {
        auto* s = static_cast<TFrmAjoutLiensWeb*>(f);
        EXPECT_FALSE(s->EdCode->isEnabled());
        EXPECT_EQ(s->EdCode->text(), QStringLiteral("URSSAF"));
        TypeText(s->EdLibelle, QStringLiteral("Cotisations"), AfterTyping::Leave);
        // The code saved here already exists, since it is the row's own. A duplicate test made on
        // a modification too would refuse it.
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The tag is still 2, so a modification keeps it where a creation draws a new one.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT LIBELLE || '|' || TAG FROM LIEN_WEB WHERE CODE_LIEN = 'URSSAF'")).toString(), QStringLiteral("Cotisations|2"));
}

TEST_F(LiensInternet, DeletingTheLastLinkLeavesOnlyTheCreation)
{
    lien(QStringLiteral("BANQUE"), 1);
    ouvrirListe();
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
    // No modal step is prepared, as the fixture has turned the confirmations off.
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(nombre(QStringLiteral("SELECT COUNT(*) FROM LIEN_WEB")), 0);
    // The list has to refresh its buttons after the deletion, since both of them need a current
    // row.
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    EXPECT_FALSE(liste->BtnModifier->isEnabled());
}
