/*
 * Reads the invoices dated in a period through one SELECT whose text is rebuilt for each search.
 * The constructor keeps the template in modele_ and prepares the query with an empty filter,
 * without opening it. Rechercher then closes the query, puts the conditions built by Filtre into
 * the template, binds the parameters which that text contains and opens it again. The display
 * formats are set on the fields after the opening. MajMontant stands apart and only runs the
 * stored procedure.
 */
#include "MDatesFactures.h"

#include "ChoixEntite.h"
#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "OutilsDonnees.h"

#include <QStringList>

using namespace donnees;

namespace {

// DF_DATE holds a time: the period compares days, in a form the date index still serves. "%1"
// takes the filter.
const QString SqlFactures = QStringLiteral("SELECT * FROM FACTDEV LEFT JOIN CIVILITES ON FACTDEV.COD_CIV = CIVILITES.CODE_CIV "
                                           "WHERE FACTDEV.DF_TYPE = 'FA' AND FACTDEV.DF_DATE >= CAST(:DATE_DEB AS DATE) "
                                           "AND FACTDEV.DF_DATE < DATEADD(1 DAY TO CAST(:DATE_FIN AS DATE))\n"
                                           "%1\n"
                                           "ORDER BY FACTDEV.DF_DATE DESC, FACTDEV.DF_NUM DESC");

// The flags are compared with the letters T and F, so a row whose flag is null matches neither
// value.
QString Drapeau(const char* Colonne, bool Oui)
{
    return QString::fromLatin1(Colonne) + (Oui ? QStringLiteral(" = 'T'") : QStringLiteral(" = 'F'"));
}

} // namespace

TMdDatesFactures::TMdDatesFactures(QObject* owner)
    : QObject(owner)
    , modele_(SqlFactures)
{
    DeclarerChamps(TblFactures, {{"DF_VALIDE", ftString, 1, "", true}, {"DF_REGLEE", ftString, 1, "", true}, {"DF_ANNULEE", ftString, 1, "", true}});
    DeclarerLecture(TblFactures, QStringLiteral("TblFactures"), modele_.arg(QString()));
    // A year of invoices: the grid reads the rows it shows and reads on as it scrolls; the export
    // and the print read them all.
    TblFactures.PacketRecords = 100;
    DeclarerProcedure(SpMajMontant, QStringLiteral("SpMajMontant"), QStringLiteral("MAJ_MONTANT"));
    DsFactures.SetDataSet(&TblFactures);
}

void TMdDatesFactures::MajMontant()
{
    ExecuterProcedure(SpMajMontant, {});
}

// Every condition starts with AND because it follows the period in the WHERE clause. Reglees alone
// gives " AND DF_REGLEE = 'T' AND DF_VALIDE = 'F' AND DF_ANNULEE = 'F'": an unticked box excludes
// its state. NonReglees is tested first and leaves the two other flags free, and Toutes adds no
// state condition.
QString TMdDatesFactures::Filtre(const TEtatsFactures& Etats, bool ParEntite)
{
    QStringList conditions;
    if (!Etats.Toutes) {
        if (Etats.NonReglees)
            conditions << Drapeau("DF_REGLEE", false);
        else
            conditions << Drapeau("DF_REGLEE", Etats.Reglees) << Drapeau("DF_VALIDE", Etats.Validees) << Drapeau("DF_ANNULEE", Etats.Annulees);
    }
    if (ParEntite)
        conditions << QStringLiteral("FACTDEV.ENTITE_RAISOC = :ENTITE");
    QString filtre;
    for (const QString& c : conditions)
        filtre += QStringLiteral(" AND ") + c;
    return filtre;
}

void TMdDatesFactures::Rechercher(const QDate& Debut, const QDate& Fin, const TEtatsFactures& Etats, const QString& Entite)
{
    const bool parEntite = Entite != ToutesEntites;
    TblFactures.Close();
    // The text comes before the parameters, since the parameter ENTITE exists only when the filter
    // names it; binding it follows the same parEntite test.
    TblFactures.SetSQL(modele_.arg(Filtre(Etats, parEntite)));
    TblFactures.ParamByName(QStringLiteral("DATE_DEB")).SetAsDate(Debut);
    TblFactures.ParamByName(QStringLiteral("DATE_FIN")).SetAsDate(Fin);
    if (parEntite)
        TblFactures.ParamByName(QStringLiteral("ENTITE")).SetAsString(Entite);
    TblFactures.Open();
    FormaterChamp(Champ(TblFactures, "DF_MONTANT"), QStringLiteral("### ##0.00"), QStringLiteral("0.00"));
    for (const char* nom : {"DF_MONTANT_TVA", "DF_MONTANT_TTC"})
        FormaterChamp(Champ(TblFactures, nom), FormatMontant, QStringLiteral("0.00"));
    for (const char* nom : {"DF_DATE", "DF_DATE_REGLEE"})
        FormaterDate(Champ(TblFactures, nom));
}
