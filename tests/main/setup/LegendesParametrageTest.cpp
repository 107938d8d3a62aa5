// The settings window's captions holding an ampersand, read as the user reads them.
#include "FLangue.h"
#include "FParametrage.h"
#include "ModuleParametrage.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QGroupBox>

#include <memory>

namespace {

using LegendesParametrage = SocieteParametree;
using LegendesLangue = ModuleParametrage;

} // namespace

// Qt takes a single ampersand in a button's text as a shortcut mark and does not draw it; a
// doubled one is drawn once. Hence the check that no shortcut was created, besides the text
// itself.
TEST_F(LegendesParametrage, TheFiveOptionsShowTheirAmpersand)
{
    const auto fenetre = std::make_unique<TFrmParametrage>(0);
    const std::pair<const char*, const char*> cas[] = {
        {"CbSIRET", "SIRET & NAF"},
        {"DBAdvOfficeCheckBox51", "Edition de devis et factures, sous-totaux matériel & MO"},
        {"CbxEdtBordereau", "Imprimer le papillon à découper sur les factures pour les règlements en Espèces, Chèque, CESU & CESU Pré-Financé"},
        {"CbxImpNoirEtBlanc", "Impression en Noir & Blanc"},
        {"DBAdvOfficeCheckBox14", "Impression en Noir & Blanc (fichiers PDF)"},
    };
    // The name is added to each message to tell which row of the table failed. The accented
    // captions are narrow literals, so they are decoded as UTF-8.
    for (const auto& [nom, texte] : cas) {
        auto* caseACocher = Control<QCheckBox>(fenetre.get(), nom);
        const QString lu = TextRead(caseACocher);
        EXPECT_EQ(lu, QString::fromUtf8(texte)) << nom;
        EXPECT_EQ(lu.count(QLatin1Char('&')), 1) << nom;
        EXPECT_TRUE(caseACocher->shortcut().isEmpty()) << nom;
    }
}

TEST_F(LegendesLangue, TheTermsGroupShowsItsAmpersand)
{
    md->QrLanguage.Append();
    TFrmLangue fenetre(*md, true);
    QStringList lus;
    // The search covers nested groups on all pages without showing the window. Since the whole
    // list is compared, a lost ampersand, a doubled one or a second caption holding one would each
    // fail.
    for (QGroupBox* groupe : fenetre.findChildren<QGroupBox*>())
        if (const QString lu = TextRead(groupe); lu.contains(QLatin1Char('&')))
            lus << lu;
    EXPECT_EQ(lus, QStringList{QStringLiteral("Modalités & conditions de réglement")});
}
