#include "FenetresAcompteFixture.h"

#include "FDecla_TVA_2.h"
#include "Horloge.h"
#include "ModalDriver.h"
#include "UStdCom1Fiche.h"

void FenetresAcompteFixture::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Atelier Durand")}, {QStringLiteral("ASSUJETTI_TVA"), QStringLiteral("T")},
            {QStringLiteral("DATE_ASSUJETTI_TVA"), QDate(2020, 3, 1).startOfDay()}});
    sql(QStringLiteral("INSERT INTO PARAM_GENE_APPLI (ID, GESTION_TVA, REGIME_TVA, PERIODE_TVA) VALUES (1, 'D', 'R', 'Annuelle')"));
    exercice(1, 2024);
    exercice(2, 2025, ParDefaut);
    sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, RBA_LIB, CODE_COMPTA, JOURNAL, RBA_DEFAUT) VALUES ('BQ1', 'Banque', '5121000000', 'BQ', 'T')"));
    sql(QStringLiteral("UPDATE OR INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE) VALUES ('VIR', 'Virement') MATCHING (CODE)"));
}

void FenetresAcompteFixture::SetUp()
{
    HorlogeProgramme = [] { return QDateTime(QDate(2025, 12, 15), QTime(9, 0)); };
    OpenedCompanyFixture::SetUp();
    if (HasFatalFailure())
        return;
    messages.clear();
}

void FenetresAcompteFixture::TearDown()
{
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void FenetresAcompteFixture::ca12(int Annee, double Case57, double Case52)
{
    inserer(QStringLiteral("DECLARATION_TVA_CA12"),
        {{QStringLiteral("ID"), Annee}, {QStringLiteral("DATE_DEBUT"), QDate(Annee, 1, 1).startOfDay()},
            {QStringLiteral("DATE_FIN"), QDate(Annee, 12, 31).startOfDay()}, {QStringLiteral("CASE_57"), Case57},
            {QStringLiteral("CASE_52"), Case52}});
}

void FenetresAcompteFixture::liste(const std::function<void(QWidget*)>& Action)
{
    OnNextModal(QStringLiteral("FrmDecla_TVA_2"), [&Action](QWidget* Fenetre) {
        Action(Fenetre);
        ClickButton(Fenetre, QStringLiteral("BtnFermer"));
    });
    CreerFicheSelect(FrmDecla_TVA_2);
}

void FenetresAcompteFixture::preparer(QWidget* Liste, const QString& Mois, const std::function<void(QWidget*)>& Saisie)
{
    OnNextModal(QStringLiteral("FrmAcompteTVA"), [&](QWidget* Fenetre) {
        TypeText(Fenetre, QStringLiteral("EdMoisAnnee"), Mois, AfterTyping::Leave);
        Saisie(Fenetre);
        if (Fenetre->isVisible())
            Fenetre->close();
    });
    ClickButton(Liste, QStringLiteral("BtnPreparerDecla"));
}

void FenetresAcompteFixture::declarer(QWidget* Saisie, const QString& Date)
{
    TypeText(Saisie, QStringLiteral("EdDateDeclaration"), Date, AfterTyping::Leave);
    OnNextModal(QStringLiteral("FrmMessageConfTVA_ACPT"), [](QWidget* Confirmation) { ClickButton(Confirmation, QStringLiteral("BtnOui")); });
    ClickButton(Saisie, QStringLiteral("BtnGenerer"));
}

QVariant FenetresAcompteFixture::stocke(const char* Colonne)
{
    return valeur(QStringLiteral("SELECT %1 FROM DECLA_TVA_ACOMPTE").arg(QString::fromLatin1(Colonne)));
}
