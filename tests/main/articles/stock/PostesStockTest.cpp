// Two workstations moving the stock of one article at once: the second waits for the first
// without using the processor, is refused with nothing written while the first holds the article
// past the wait, and once tried again goes on from the balance the first wrote.
#include "AutrePoste.h"
#include "CommandesStock.h"
#include "Database.h"
#include "ModalDriver.h"
#include "StockFixture.h"

#include <QComboBox>

#include <sys/resource.h>

namespace {

using Kind = ScriptedMessages::Kind;

struct PostesMouvements : StockFixture {
    void SetUp() override
    {
        // A save on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        StockFixture::SetUp();
    }
};

// The processor time the process used, user and system, in seconds.
double TempsProcesseur()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

TEST_F(PostesMouvements, TheSecondWriterOfAnArticleIsRefusedWhileTheFirstHoldsItThenFollowsItsBalance)
{
    article(QStringLiteral("VIS"), QStringLiteral("Vis"), 4);
    mouvement(QStringLiteral("VIS"), "Entree", 10, 4);
    TDatabase autre;
    VerrouillerAutrePoste(autre, base().Location,
        QStringLiteral("INSERT INTO STOCK (ART_CODE, TYPE_STOCK, STOCK_QTE, PRIX_UNIT, TYPE_MAJ) VALUES ('VIS', 'Sortie', 3, 9, 'Facture')"));
    QStringList refus;
    OnNextModal([&](QWidget* liste) {
        OnNextModal([&](QWidget* detail) {
            OnNextModal([&](QWidget* saisie) {
                ChooseText(Control<QComboBox>(saisie, QStringLiteral("EdTypeStock")), QStringLiteral("Entree"));
                TypeText(saisie, QStringLiteral("EdStockQte"), QStringLiteral("5"));
                const double avant = TempsProcesseur();
                ClickButton(saisie, QStringLiteral("BtnValider"));
                // A wait that asks again and again uses the processor all the time it lasts.
                EXPECT_LT(TempsProcesseur() - avant, 3.0);
                refus = messages.textsOf(Kind::Erreur);
                EXPECT_TRUE(saisie->isVisible());
                EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK")).toInt(), 1);
                autre.Commit();
                ClickButton(saisie, QStringLiteral("BtnValider"));
            });
            ClickButton(detail, QStringLiteral("BtnSaisir"));
            ClickButton(detail, QStringLiteral("BtnFermer"));
        });
        ClickButton(liste, QStringLiteral("BtnDetail"));
        ClickButton(liste, QStringLiteral("BtnFermer"));
    });
    OuvrirGestionStock();
    EXPECT_EQ(refus, QStringList{QStringLiteral("Enregistrement verrouillé par un autre poste")});
    EXPECT_EQ(soldes(QStringLiteral("VIS")), (QList<double>{10, 7, 12}));
}

} // namespace
