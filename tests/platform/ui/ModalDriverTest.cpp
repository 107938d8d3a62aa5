// The driver of the tests' modal windows: a box that no step waits for fails the test with what it
// reads and is closed, so that the test ends instead of hanging; the test's own windows and a wait
// window stay.
#include "ModalDriver.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A data-entry window whose OK button checks the entry and whose Annuler button gives up.
struct Saisie {
    QDialog fenetre;
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &fenetre);
    QPushButton* annuler = new QPushButton(QStringLiteral("Annuler"), &fenetre);

    Saisie()
    {
        fenetre.setObjectName(QStringLiteral("FrmSaisie"));
        ok->setObjectName(QStringLiteral("BtnOK"));
        annuler->setObjectName(QStringLiteral("BtnAnnuler"));
        annuler->move(0, 40);
        QObject::connect(annuler, &QPushButton::clicked, &fenetre, &QDialog::reject);
    }
};

TEST(ModalDriverTest, BoxFromTheDrivenWindowsActionFailsTheTestAndIsClosed)
{
    Saisie saisie;
    int reponse = -1;
    QObject::connect(saisie.ok, &QPushButton::clicked, &saisie.fenetre, [&] {
        reponse = QMessageBox::warning(&saisie.fenetre, QStringLiteral("Contrôle"), QStringLiteral("Le montant est négatif."));
        saisie.fenetre.accept();
    });
    OnNextModal(QStringLiteral("FrmSaisie"), [](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnOK")); });
    EXPECT_NONFATAL_FAILURE(saisie.fenetre.exec(), "(« Contrôle » : Le montant est négatif.), after the step on FrmSaisie");
    EXPECT_NE(reponse, -1);
    EXPECT_FALSE(saisie.fenetre.isVisible());
}

TEST(ModalDriverTest, BoxOnceTheDrivenWindowIsClosedFailsTheTestAndIsClosed)
{
    Saisie saisie;
    OnNextModal(QStringLiteral("FrmSaisie"), [](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnAnnuler")); });
    bool montree = false;
    EXPECT_NONFATAL_FAILURE(
        {
            if (saisie.fenetre.exec() == QDialog::Rejected) {
                QMessageBox::information(nullptr, QStringLiteral("Saisie"), QStringLiteral("Saisie abandonnée."));
                montree = true;
            }
        },
        "(« Saisie » : Saisie abandonnée.), after the step on FrmSaisie");
    EXPECT_TRUE(montree);
}

TEST(ModalDriverTest, TestsOwnWindowAndWaitWindowStayOnceTheStepsAreTaken)
{
    QDialog propre;
    propre.setObjectName(QStringLiteral("FrmPropre"));
    propre.setModal(true);
    propre.show();
    Saisie saisie;
    OnNextModal(QStringLiteral("FrmSaisie"), [](QWidget* fenetre) { ClickButton(fenetre, QStringLiteral("BtnAnnuler")); });
    EXPECT_EQ(saisie.fenetre.exec(), QDialog::Rejected);

    QWidget attente;
    attente.setWindowModality(Qt::ApplicationModal);
    attente.show();
    // Longer than the driver waits before it closes a stranger.
    QTest::qWait(11000);
    EXPECT_TRUE(propre.isVisible());
    EXPECT_TRUE(attente.isVisible());
}

} // namespace
