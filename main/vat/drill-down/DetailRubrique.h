#pragma once
// The lines behind one amount of a VAT return or report, as its drill-down windows list them: the
// caller fills the table, sums the lines it shows and opens the window of the amount's kind.

#include <QDate>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class TClientDataSet;
class TQuery;

// The window a drill-down opens: plain (credit and debit), bases, tax (credit, debit and base),
// or the receipts behind box 01 on the receipts basis.
enum class TGenreDetail { Simple, Base, Taxe, Encaissements };

// The fields of a detail table, formatted as the windows show them; the table opened empty, or
// emptied when it is open.
void ViderDetailRubrique(TClientDataSet& Detail);

struct TLigneDetail {
    QDate DatePiece;
    QString Piece;
    QString Compte;
    QString Nature;
    double Credit = 0;
    double Debit = 0;
    double BaseHT = 0;
};
void AjouterLigneDetail(TClientDataSet& Detail, const TLigneDetail& Ligne);
// The lines of those box queries, each reopened over the period and closed, appended to the
// detail dated by that column; Montant adds their bases or their credit less debit.
void ListerLignesCases(TClientDataSet& Detail, const std::vector<TQuery*>& Requetes, const QDate& Debut, const QDate& Fin, bool Base, double& Montant,
    const char* Date = "DATE_PIECE");

// What a click on an amount shows: a message, or a window of that kind over the detail with the
// amount its rows add up to.
struct TDetailClic {
    QString Message;
    TGenreDetail Genre = TGenreDetail::Simple;
    double Montant = 0;
};

// An amount whose click lists the lines of box queries (their names after QrCase), in a window
// of that kind.
struct TClicRequetes {
    const char* Champ;
    std::initializer_list<const char*> Requetes;
    TGenreDetail Genre;
};
// The click on Champ among Clics: the lines of its queries, each found by Requete from its name
// after QrCase, over the period into the detail, with their bases or credit less debit; "Aucune
// donnée pour cette rubrique" when there is none. Nothing for a field not among them.
std::optional<TDetailClic> DetailClicRequetes(std::span<const TClicRequetes> Clics, const QString& Champ,
    const std::function<TQuery&(const QString&)>& Requete, TClientDataSet& Detail, const QDate& Debut, const QDate& Fin);

// The texts under the list: the amount to the cent, and in whole euros with a negative between
// parentheses.
QString TexteResultat(double Montant);
QString TexteResultatFiscal(double Montant);

// Nothing behind the amount; the second, worded so, answers box 7B, which the debits basis never
// fills.
inline const QString AucuneDonnee = QStringLiteral("Aucune donnée pour cette rubrique");
inline const QString AucuneDonnees = QStringLiteral("Aucune données pour cette rubrique");
