#include "DeclarationsTVAFixture.h"

#include "FDeclaTVA_1.h"
#include "Globales.h"
#include "Horloge.h"
#include "MDeclaTVA.h"
#include "ModalDriver.h"
#include "OutilsDonnees.h"
#include "RegistreFenetres.h"
#include "UStdCom1Fiche.h"

#include <QLabel>
#include <QPushButton>

void DeclarationsTVAFixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Durand")}, {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")}});
    sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, 'D', 'F', 'Trimestrielle')"));
    exercice(1, 2025, ParDefaut);
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, CODE_COMPTA, JOURNAL, RBA_DEFAUT) VALUES ('BQ1', 'Banque', '5121000000', 'BQ', 'T')"));
    // The code may already be in the table, where a plain INSERT could clash with it.
    sql(QStringLiteral("UPDATE OR INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE) VALUES ('VIR', 'Virement') MATCHING (CODE)"));
}

void DeclarationsTVAFixture::SetUp()
{
    // June lies in the second quarter, so once a first-quarter return is declared the period in
    // course is April to June.
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 6, 15), QTime(9, 0)); };
    OpenedCompanyFixture::SetUp();
    // The starting rows and the tests count on fiscal year 1 being the one opened.
    ASSERT_EQ(IdExerciceCourant, 1);
    Fenetres::PreparerDeclaTVACA3
        = [this](QWidget*, TMdDeclaTVA& Module) { preparations.push_back(Module.TblDeclaTVA.FieldByName(QStringLiteral("ID")).AsInteger()); };
    Fenetres::ImprimerRecapitulatifCA3 = [this](QWidget*, TMdDeclaTVA&, int Id) { recapitulatifs.push_back(Id); };
}

void DeclarationsTVAFixture::TearDown()
{
    Fenetres::Vider();
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void DeclarationsTVAFixture::declaration(
    int Id, const QDate& Debut, const QDate& Fin, const QString& Etat, double Du, double Paiement, const ParametresSql& Colonnes, bool Record)
{
    // The filing date and the balance are derived: an end on 31 March gives 20 April, and 50 due
    // with 50 paid gives a balance of 0.
    inserer(QStringLiteral("DECLA_TVA"),
        {{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()}, {QStringLiteral("DATE_FIN"), Fin.startOfDay()},
            {QStringLiteral("DATE_DECLARATION"), Fin.addDays(20).startOfDay()}, {QStringLiteral("ETAT"), Etat}, {QStringLiteral("MONTANT_DU"), Du},
            {QStringLiteral("SOLDE"), Du - Paiement}, {QStringLiteral("PAIEMENT"), Paiement}});
    if (!Record)
        return;
    ParametresSql colonnes{{QStringLiteral("ID"), Id}, {QStringLiteral("DATE_DEBUT"), Debut.startOfDay()},
        {QStringLiteral("DATE_FIN"), Fin.startOfDay()}, {QStringLiteral("DATE_DECLARATION"), Fin.addDays(20).startOfDay()}};
    // The caller's columns follow the four fixed ones, so they should not name the ID or the three
    // dates again.
    for (const auto& colonne : Colonnes)
        colonnes.push_back(colonne);
    inserer(QStringLiteral("DECLARATION_TVA_CA3"), colonnes);
}

void DeclarationsTVAFixture::fenetre(const std::function<void(TFrmDeclaTVA_1&)>& Action)
{
    // Registered first because the window is modal: the call that opens it comes back only once it
    // is closed.
    OnNextModal(QStringLiteral("FrmDeclaTVA_1"), [&Action](QWidget* Fenetre) {
        Action(*static_cast<TFrmDeclaTVA_1*>(Fenetre));
        // The action may have closed the window itself; if not, it must be closed here for the
        // modal call to end.
        if (Fenetre->isVisible())
            ClickButton(Fenetre, QStringLiteral("BtnFermer"));
    });
    CreerFicheSelect(FrmDeclaTVA_1);
}

void DeclarationsTVAFixture::allerA(TFrmDeclaTVA_1& Fenetre, int Id)
{
    const TSQuery& liste = Fenetre.Module().TblListeDeclaTVA;
    // It only goes down the list, so the return sought must be at or below the current row. The
    // limit of 20 clicks turns a missing ID into a failed assertion instead of an endless loop.
    for (int tour = 0; tour < 20 && liste.FieldByName(QStringLiteral("ID")).AsInteger() != Id; ++tour)
        ClickButton(&Fenetre, QStringLiteral("BtnSuiv"));
    ASSERT_EQ(liste.FieldByName(QStringLiteral("ID")).AsInteger(), Id);
}

QString DeclarationsTVAFixture::actions(const TFrmDeclaTVA_1& Fenetre)
{
    QString lues;
    const std::tuple<QPushButton*, QLabel*, char> boutons[]
        = {{Fenetre.BtnPreparerDecla, Fenetre.LblPreparerDecla, 'P'}, {Fenetre.BtnPayer, Fenetre.LblPayer, 'A'},
            {Fenetre.BtnRecapitulatif, Fenetre.LblRecapitulatif, 'I'}, {Fenetre.BtnRemboursement, Fenetre.LblRemboursement, 'R'},
            {Fenetre.BtnForcerDonnees, Fenetre.LblForcerDonnees, 'F'}, {Fenetre.BtnDemandeRbt, Fenetre.LblDemandeRbt, 'D'}};
    for (const auto& [bouton, legende, lettre] : boutons) {
        // A button and its caption must be on or off together; the letter names the pair that
        // disagrees.
        EXPECT_EQ(bouton->isEnabled(), legende->isEnabled()) << lettre;
        lues += bouton->isEnabled() ? QChar::fromLatin1(lettre) : QLatin1Char('-');
    }
    return lues;
}

double DeclarationsTVAFixture::solde(const char* Compte)
{
    // Debit less credit: an account credited with 150 reads -150, and one without lines reads 0
    // rather than NULL.
    return valeur(QStringLiteral("SELECT COALESCE(SUM(MONTANT_DEBIT - MONTANT_CREDIT), 0) FROM TRANSFERT_COMPTA WHERE CODE_COMPTE = :C"),
        {{QStringLiteral("C"), QString::fromLatin1(Compte)}})
        .toDouble();
}
