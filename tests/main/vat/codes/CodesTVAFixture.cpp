/*
 * Sets up the opened company that the VAT tests share, and gives them short ways to change it and
 * read it back. The clock is replaced before the base SetUp, so the company opens on the fixed
 * date, and reset before the base TearDown.
 */
#include "CodesTVAFixture.h"

#include "Horloge.h"

#include <QDate>

void CodesTVA::lignesDeDepart()
{
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Essai")}, {QStringLiteral("ACTIVITE"), 1}, {QStringLiteral("ENT_MGR"), QStringLiteral("F")},
            {QStringLiteral("TVA_DEFAULT"), QStringLiteral("03")}, {QStringLiteral("DT_DEBUT_ACT"), QDate(2020, 6, 1)}});
    exercice(1, 2026);
}

void CodesTVA::TearDown()
{
    HorlogeProgramme = nullptr;
    OpenedCompanyFixture::TearDown();
}

void CodesTVA::SetUp()
{
    HorlogeProgramme = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    OpenedCompanyFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that method, so it is tested here before
    // the parameter object is used.
    if (HasFatalFailure())
        return;
    messages.clear();
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
}

void CodesTVA::societe(int Activite, bool OutreMer)
{
    sql(QStringLiteral("UPDATE ENTREPRISE SET ACTIVITE = :ACTIVITE, ENT_MGR = :ENT_MGR"),
        {{QStringLiteral("ACTIVITE"), Activite}, {QStringLiteral("ENT_MGR"), OutreMer ? QStringLiteral("T") : QStringLiteral("F")}});
    relireParametres();
    ParamGeneraux->SetOpeConfSupp(false);
    ParamGeneraux->SetConfAnnulation(false);
}

QVariant CodesTVA::tva(const QString& Code, const char* Colonne)
{
    // A bound parameter can hold a value but not a column name, hence the name put in by arg.
    return valeur(QStringLiteral("SELECT %1 FROM TVA WHERE DF_TYPE_TVA = :CODE").arg(QString::fromLatin1(Colonne)), {{QStringLiteral("CODE"), Code}});
}

QVariant CodesTVA::seuil(int Annee, const char* Colonne)
{
    return valeur(
        QStringLiteral("SELECT %1 FROM SEUILS_TVA WHERE ANNEE = :ANNEE").arg(QString::fromLatin1(Colonne)), {{QStringLiteral("ANNEE"), Annee}});
}
