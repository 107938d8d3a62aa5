// The warning near the VAT-franchise threshold: what it says, its link from the settings, and the
// answer it gives its caller.
#include "AppSettings.h"
#include "CodesTVAFixture.h"
#include "FMessageInfoTVA.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QTextDocument>

namespace {

using MessageInfoTVA = CodesTVA;

// The handler is given to OnNextModal before the call, because AfficherMessageInfoTVA runs the
// window and returns only once it is closed. A ticked box is not enough: with Escape the answer is
// still false, while OK and Return give true.
TEST_F(MessageInfoTVA, TheAnswerIsTrueOnlyWhenTheBoxIsTickedAsOkCloses)
{
    const struct {
        bool Cocher;
        Qt::Key Touche; // 0: the OK button
        bool Attendu;
    } cas[] = {
        {false, Qt::Key(0), false},
        {true, Qt::Key(0), true},
        {true, Qt::Key_Return, true},
        {false, Qt::Key_Enter, false},
        {true, Qt::Key_Escape, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Touche);
        OnNextModal(QStringLiteral("FrmMessageInfoTVA"), [&](QWidget* boite) {
            auto* afficher = Control<QCheckBox>(boite, QStringLiteral("CbxAfficher"));
            // Each window starts unticked, even after a case that answered true, so one click is
            // enough to tick it.
            EXPECT_FALSE(afficher->isChecked());
            if (c.Cocher)
                ClickButton(boite, QStringLiteral("CbxAfficher"));
            if (c.Touche == Qt::Key(0))
                ClickButton(boite, QStringLiteral("BtnOK"));
            else
                PressKey(boite, c.Touche);
            EXPECT_FALSE(boite->isVisible());
        });
        EXPECT_EQ(AfficherMessageInfoTVA(Entreprise), c.Attendu);
    }
}

TEST_F(MessageInfoTVA, TellsWhatToDoAndLinksToThePageTheSettingsName)
{
    // The address has to be in the settings before the window is built, since the link in the
    // label is expected to carry it.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/FranchiseTVA"), QStringLiteral("https://exemple.test/franchise"));
    OnNextModal(QStringLiteral("FrmMessageInfoTVA"), [](QWidget* boite) {
        EXPECT_EQ(boite->windowTitle(), QStringLiteral("Information"));
        EXPECT_FALSE(boite->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        auto* message = Control<QLabel>(boite, QStringLiteral("LblMessage"));
        EXPECT_TRUE(message->openExternalLinks());
        EXPECT_TRUE(message->text().contains(QStringLiteral("<a href=\"https://exemple.test/franchise\">lien</a>")));
        // The label holds HTML. Passing it through a document drops the tags and leaves the
        // wording as a reader sees it, with the link reduced to its word "lien".
        QTextDocument lu;
        lu.setHtml(message->text());
        EXPECT_EQ(lu.toPlainText(),
            QStringLiteral("INFORMATION IMPORTANTE Vous approchez du seuil de franchise en base de TVA au delà duquel vous devrez facturer de la "
                           "TVA. En savoir plus sur la bascule de TVA en suivant ce lien\n\nUne fois votre N° de TVA obtenu auprès du SIE "
                           "(Services des Impôts des Entreprises), rendez-vous dans le paramétrage de l'application et mettez à jour votre "
                           "immatriculation (TVA) ainsi que les données relatives à votre gestion de TVA (onglet activités dans le paramétrage "
                           "de l'application). "));
        auto* afficher = Control<QCheckBox>(boite, QStringLiteral("CbxAfficher"));
        EXPECT_EQ(afficher->text(), QStringLiteral("Ne plus afficher "));
        EXPECT_EQ(afficher->toolTip(), QStringLiteral("Cocher cette case pour ne plus afficher ce message"));
        ClickButton(boite, QStringLiteral("BtnOK"));
    });
    // The handler above runs inside this call. A null company is accepted, and OK without the tick
    // answers false.
    EXPECT_FALSE(AfficherMessageInfoTVA(nullptr));
}

} // namespace
