/*
 * Turns the rows of a sheet into customers through one stored procedure, keeping a log and totals.
 * ControlerColonnes judges a column mapping; ImporterClients does not call it, so its caller must.
 * TImport::Executer walks the rows and commits them in batches. For each row traiterLigne reads
 * and checks the cells, logs what it finds and, if no error was raised, calls the procedure under
 * a savepoint. The helpers share the current row index, the error flag and the lookup queries, so
 * rows are handled strictly one after another.
 */
#include "ImportClients.h"

#include "AppSettings.h"
#include "ClientOutils.h"
#include "FormatNombre.h"
#include "Horloge.h"
#include "JournalExport.h"
#include "MBaseFactDev.h"
#include "MImpData.h"
#include "Messages.h"
#include "SavepointGuard.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <exception>
#include <optional>

namespace {

// Counts the rows treated, refused ones included. A larger batch means fewer commits but a
// transaction held open longer.
constexpr int LignesParLot = 100;

// The endings tell the log's reader what became of the data: with the first the whole row is
// refused, with the second only the value is dropped.
const QString FinErreur = QStringLiteral(" - Importation de cette ligne impossible");
const QString FinNonImportee = QStringLiteral(" - La valeur de cette colonne ne sera pas importée pour ce client");
const QString ValeursCivilite
    = QStringLiteral("les valeurs autorisées sont : MONSIEUR, M, M., MR, MR.,MADEMOISELLE, MLE, MLE., MLLE, MADAME, MME, ME.,ME ");

// Customers and contacts share these groups but number them differently for the procedure:
// Monsieur is 3 for a customer and 2 for a contact.
enum class TGroupeCivilite { Aucun, Monsieur, Mademoiselle, Madame };

TGroupeCivilite GroupeCivilite(const QString& Cellule)
{
    // The whole cell must equal a listed form once trimmed and put in capitals: " Mr. " becomes
    // "MR." and is Monsieur, while "M Dupont" equals none and gives Aucun.
    const QString c = Cellule.trimmed().toUpper();
    for (const char* m : {"MONSIEUR", "M", "M.", "MR", "MR."})
        if (c == QLatin1String(m))
            return TGroupeCivilite::Monsieur;
    for (const char* m : {"MADEMOISELLE", "MLE", "MLE.", "MLLE"})
        if (c == QLatin1String(m))
            return TGroupeCivilite::Mademoiselle;
    for (const char* m : {"MADAME", "MME", "ME.", "ME"})
        if (c == QLatin1String(m))
            return TGroupeCivilite::Madame;
    return TGroupeCivilite::Aucun;
}

// Spaces, dots, hyphens, underscores and slashes are only the way a number is written.
QString NumeroNettoye(const QString& Cellule)
{
    static const QRegularExpression separateurs(QStringLiteral("[ ._/-]"));
    return QString(Cellule).remove(separateurs);
}

// What one row gives the procedure, and what its checks found.
struct TAdresseLue {
    QString Ligne1, Ligne2, LieuDit, BoitePostale, CodePostal, Ville, Pays;
    // Flags sent to the procedure as "T" or "F": Inconnue when both address lines are blank,
    // Forcee when the town is kept although no commune matched.
    QString Inconnue = QStringLiteral("F"), Forcee = QStringLiteral("F");
    int Canton = 0;
};

struct TContactLu {
    int Civilite = 0;
    // EnvoiFacture becomes "T" only together with an accepted mail address, so it is never set for
    // a contact without one.
    QString Interlocuteur, Fonction, Mail, EnvoiFacture = QStringLiteral("F"), Telephone, Fax, Portable;
};

// Lets one set of address checks serve both addresses with their own wording. The two constants
// below are filled by position, so a member added or moved here must be added or moved in both.
struct TTextesAdresse {
    QString Inconnue, Ligne1, Ligne2, LieuDit, BoitePostale, CodePostal, CoupleInconnu, SansVille, Pays, AucunPays;
};

const TTextesAdresse TextesFacturation{
    QStringLiteral(" Les lignes d'adresse ne sont pas renseignée "),
    QStringLiteral(" La longeur de la ligne d'adresse 1 du client "),
    QStringLiteral(" La longeur de la ligne d'adresse 2 du client "),
    QStringLiteral(" La longeur de la ligne d'adresse (lieu dit) du client "),
    QStringLiteral(" La longeur de la ligne d'adresse (Boite Postale) du client "),
    QStringLiteral(" La longeur de la ligne d'adresse (Code Postal) du client "),
    QStringLiteral(" Le couple code postal / ville (Adresse de facturation) n'est pas référencé dans l'application "),
    QStringLiteral(" Aucune ville trouvée pour le code postal (Adresse de facturation) "),
    QStringLiteral(" Le pays pour l'adresse de facturation n'est pas référencé sous ce format dans l'application, "),
    QStringLiteral(" - Aucun pays positionné pour l'adresse de facturation"),
};

const TTextesAdresse TextesLivraison{
    QStringLiteral(" Les lignes d'adresse (livraison) ne sont pas renseignée "),
    QStringLiteral(" La longeur de la ligne d'adresse 1 (livraison) du client "),
    QStringLiteral(" La longeur de la ligne d'adresse 2 (livraison) du client "),
    QStringLiteral(" La longeur de la ligne d'adresse (lieu dit - livraison) du client "),
    QStringLiteral(" La longeur de la ligne d'adresse (Boite Postale - Livraison) du client "),
    QStringLiteral(" La longeur de la ligne d'adresse (Code Postal - livraison) du client "),
    QStringLiteral(" Le couple code postal / ville (Adresse de livraison) n'est pas référencé dans l'application "),
    QStringLiteral(" Aucune ville trouvée pour le code postal (Adresse de livraison) "),
    QStringLiteral(" Le pays pour l'adresse de livraison n'est pas référencé sous ce format dans l'application, "),
    QStringLiteral(" - Aucun pays positionné pour l'adresse de livraison"),
};

// One run over one sheet. It holds only references, so the sheet, mapping, queries, procedure and
// totals must outlive it; the totals are updated in place and can be read during the run.
class TImport {
public:
    TImport(const TFeuilleLue& Feuille, const TColonnesClients& Colonnes, TMdImpData& Recherches, TSStoredProc& Procedure, TBilanImportClients& Bilan)
        : feuille_(Feuille)
        , c_(Colonnes)
        , r_(Recherches)
        , sp_(Procedure)
        , bilan_(Bilan)
    {
    }

    // Creates the data folder before the first line is logged, then treats the rows and ends with
    // the summary. Avancement may be empty; otherwise it receives the totals and a percentage
    // after each row.
    void Executer(const std::function<void(const TBilanImportClients&, int)>& Avancement)
    {
        QDir().mkpath(DossierDonnees());
        bilan_.Log = NomLogOperation(QStringLiteral("import_client"), Maintenant());
        const int lignes = int(feuille_.size());
        // The heading is not a customer: 11 rows with a heading count as 10. The floor of 0 covers
        // an empty sheet said to have one, which would give -1.
        bilan_.Fichier = std::max(0, c_.Entete ? lignes - 1 : lignes);
        // A zero-based index. The heading is skipped even if PremiereLigne is 0, and a larger
        // PremiereLigne skips more rows.
        const int premiere = std::max(c_.Entete ? 1 : 0, c_.PremiereLigne);
        ecrire(TiretsJournal);
        ecrire(DateHeureJournal() + QStringLiteral(" DEBUT DU TRAITEMENT D'IMPORT DES CLIENTS"));
        ecrire(TiretsJournal);
        // Rows are committed by batches, a commit per row waiting each time for the disk; each row
        // is undone alone by its savepoint when the engine refuses it.
        std::optional<TTransactionGuard> lot;
        // Prepared once: every row sets each of its inputs.
        PreparerProcedure(sp_);
        try {
            // The percentage is taken on the index of the last row: with 5 rows, index 1 gives 25
            // and index 4 gives 100. With 201 rows, index 1 is 0.5 and rounds to 0, index 3 is 1.5
            // and rounds to 2. A sheet of one row gives 100 directly, as its divisor would be 0.
            for (ligne_ = premiere; ligne_ < lignes; ++ligne_) {
                if (!lot)
                    lot.emplace(MdBaseFactDev->VaDovuzADO);
                traiterLigne();
                // Counted from the first row treated: starting at index 1, the first commit comes
                // after index 100. Emptying the guard makes the next row open a new transaction,
                // and none is opened if no row follows.
                if ((ligne_ - premiere + 1) % LignesParLot == 0) {
                    lot->Commit();
                    lot.reset();
                }
                // Rounded half to even, as the bar always was.
                if (Avancement)
                    Avancement(bilan_, lignes == 1 ? 100 : int(std::nearbyint(double(ligne_) * 100 / (lignes - 1))));
            }
            // Writes the last partial batch: of 250 rows, 200 are already committed and 50 remain.
            // After exactly 200 no transaction is open, so there is nothing to do.
            if (lot)
                lot->Commit();
        } catch (...) {
            // The rows sent before the failure stay written.
            if (lot)
                lot->Commit();
            // The log gets its totals even when the run breaks off, before the caller receives the
            // exception.
            resume();
            throw;
        }
        resume();
    }

private:
    void ecrire(const QString& Ligne) { EcrireLigneFichier(bilan_.Log, Ligne); }

    // Mapped columns count from 1 and 0 means not mapped, while CelluleLue counts from 0: column 3
    // is read at index 2. An unmapped column reads as empty text, so a caller that must tell it
    // from a blank cell tests the column number too.
    QString cellule(int Colonne) const { return Colonne > 0 ? CelluleLue(feuille_, ligne_, Colonne - 1).Texte : QString(); }

    // Marks the row as refused without stopping its checks, so the log lists its other problems as
    // well. Each call adds one to Erreurs: two overlong cells in a row count two. The row number
    // is written from 1, as in the sheet.
    void erreur(const QString& Texte)
    {
        ecrire(QStringLiteral("Erreur ligne : ") + QString::number(ligne_ + 1) + Texte);
        enErreur_ = true;
        ++bilan_.Erreurs;
    }

    // Leaves the row importable. Comptee is false for remarks that go to the log but not into the
    // total.
    void information(const QString& Texte, bool Comptee = true)
    {
        ecrire(QStringLiteral("Information ligne : ") + QString::number(ligne_ + 1) + Texte);
        if (Comptee)
            ++bilan_.Informations;
    }

    // An error when the mapped cell is longer than the column holds.
    void longueurMax(int Colonne, int Max, const QString& Debut)
    {
        const QString v = cellule(Colonne);
        if (Colonne > 0 && v.size() > Max)
            erreur(Debut + v + QStringLiteral(" ne peut être supérieure à %1 caractères").arg(Max) + FinErreur);
    }

    // Returns the number without its separators, or empty text when it is too long. The limit
    // applies after cleaning: "01.23.45.67.89" has 14 characters but keeps 10 and passes, whereas
    // "+33 1 23 45 67 89" keeps 12 and is dropped with an information. Only the length is checked,
    // not that the rest are digits.
    QString telephone(int Colonne, const QString& Debut)
    {
        if (Colonne <= 0)
            return {};
        const QString v = cellule(Colonne);
        const QString numero = NumeroNettoye(v);
        if (numero.size() <= 10)
            return numero;
        information(Debut + v + QStringLiteral(" est supérieure à 10 caractères") + FinNonImportee);
        return {};
    }

    // Leaves the query open on its first row so that the caller can read fields from it; the next
    // search on the same query replaces that row.
    bool trouver(TSQuery& Requete, const QString& Parametre, const QString& Valeur)
    {
        Requete.Close();
        Requete.ParamByName(Parametre).SetAsString(Valeur);
        Requete.Open();
        return !Requete.IsEmpty();
    }

    // The country's name from its code or its name; empty when the table has neither.
    QString libellePays(const QString& Valeur)
    {
        // Up to three characters are tried first as a code, in capitals, so "fr" is searched as
        // "FR". If no code matches, or the text is longer, it is searched as a name exactly as
        // given.
        const QString majuscules = Valeur.toUpper();
        if (majuscules.size() <= 3 && trouver(r_.QrPaysIso, QStringLiteral("CODE_ISO"), majuscules))
            return r_.QrPaysIso.FieldByName(QStringLiteral("LIB_PAYS")).AsString();
        if (trouver(r_.QrPaysLibelle, QStringLiteral("LIB_PAYS"), Valeur))
            return r_.QrPaysLibelle.FieldByName(QStringLiteral("LIB_PAYS")).AsString();
        return {};
    }

    // Fills A from the mapped cells, then checks lengths, commune and country in that order. The
    // commune comes before the country because it may supply it.
    void adresse(const TColonnesAdresse& Col, const TTextesAdresse& T, TAdresseLue& A, bool Facturation)
    {
        A.Ligne1 = cellule(Col.Ligne1);
        A.Ligne2 = cellule(Col.Ligne2);
        A.LieuDit = cellule(Col.LieuDit);
        A.BoitePostale = cellule(Col.BoitePostale);
        A.CodePostal = cellule(Col.CodePostal);
        // Both lines must be mapped and blank for the address to be unknown; with one of them
        // unmapped the ordinary checks go on. The early return skips the length, commune and
        // country checks, so Ville and Pays stay empty while the cells already copied are still
        // sent.
        if (Col.Ligne1 > 0 && Col.Ligne2 > 0 && A.Ligne1.trimmed().isEmpty() && A.Ligne2.trimmed().isEmpty()) {
            A.Inconnue = QStringLiteral("T");
            information(
                T.Inconnue + QStringLiteral(" - La ligne est importée avec un forçage sur adresse inconnue, pensez à vérifier votre fichier client"));
            return;
        }
        longueurMax(Col.Ligne1, 38, T.Ligne1);
        longueurMax(Col.Ligne2, 38, T.Ligne2);
        longueurMax(Col.LieuDit, 38, T.LieuDit);
        longueurMax(Col.BoitePostale, 15, T.BoitePostale);
        // A delivery address the sheet does not hold has nothing to look up.
        if (Col.CodePostal > 0)
            commune(Col, T, A, Facturation);
        pays(Col, T, A);
    }

    // Finds the town, country and canton from the postal code, using the sheet's town to choose
    // between several communes. Unless the sheet's town can be forced in, a code that leads to no
    // town refuses the row.
    void commune(const TColonnesAdresse& Col, const TTextesAdresse& T, TAdresseLue& A, bool Facturation)
    {
        if (A.CodePostal.size() > 10) {
            erreur(T.CodePostal + A.CodePostal + QStringLiteral(" ne peut être supérieure à 10 caractères") + FinErreur);
            return;
        }
        const QString cp = A.CodePostal.trimmed();
        const QString ville = cellule(Col.Ville).trimmed();
        bool trouve = false;
        if (!cp.isEmpty()) {
            TSQuery& q = r_.QrCodePostaux;
            q.Close();
            q.ParamByName(QStringLiteral("CODE_POSTAL")).SetAsString(cp);
            // Without a town column the parameter is empty text; with one, the town is passed in
            // capitals.
            q.ParamByName(QStringLiteral("VILLE")).SetAsString(Col.Ville > 0 ? ville.toUpper() : QString());
            q.Open();
            // A single commune is accepted however the sheet spells its town. With several, only
            // one whose name equals the cell's text, case included, is taken; with no town column
            // that text is empty, so a shared postal code stays undecided.
            const bool seule = q.RecordCount() == 1;
            for (q.First(); !q.Eof(); q.Next()) {
                if (!seule && q.FieldByName(QStringLiteral("VILLE")).AsString() != ville)
                    continue;
                A.Ville = q.FieldByName(QStringLiteral("VILLE")).AsString();
                A.Pays = q.FieldByName(QStringLiteral("PAYS")).AsString();
                A.Canton = q.FieldByName(QStringLiteral("CODE_CANTON")).AsInteger();
                trouve = true;
            }
        }
        // The procedure has a single CODE_CANTON, fed from the billing address, so the delivery
        // address keeps none.
        if (!Facturation)
            A.Canton = 0;
        if (Col.Ville > 0) {
            // A postal code and a town that match no commune are both kept, with Forcee set to "T"
            // and only an information. If either is blank there is nothing to force, and a missing
            // town becomes an error.
            if (!trouve && !cp.isEmpty() && !ville.isEmpty()) {
                A.Forcee = QStringLiteral("T");
                A.Ville = ville;
                information(T.CoupleInconnu
                    + QStringLiteral(" - La ligne est importée avec un forçage sur le code postal, pensez à vérifier votre fichier client"));
            } else if (A.Ville.isEmpty()) {
                erreur(T.SansVille + A.CodePostal + FinErreur);
            }
        } else if (A.Ville.isEmpty()) {
            // With no town column nothing can be forced, so an unknown, shared or blank postal
            // code refuses the row.
            erreur(QStringLiteral(" Aucune ville trouvée pour le code postal (plusieurs communes pour le code postal renseigné) - ")
                + (Facturation ? QStringLiteral("Adresse de facturation ") : QStringLiteral("Adresse de livraison ")) + A.CodePostal + FinErreur);
        }
    }

    // The commune's country, else the sheet's; stored by its name, as the customer card lists them.
    void pays(const TColonnesAdresse& Col, const TTextesAdresse& T, TAdresseLue& A)
    {
        // The country of the commune wins over the sheet's. Its text is replaced by the name found
        // for it, or kept as it is when the table knows neither.
        if (!A.Pays.isEmpty()) {
            const QString libelle = libellePays(A.Pays);
            if (!libelle.isEmpty())
                A.Pays = libelle;
            return;
        }
        const QString v = cellule(Col.Pays);
        if (Col.Pays <= 0 || v.trimmed().isEmpty())
            return;
        // A country of the sheet that is not found is logged and left empty, unlike the commune's,
        // which keeps its text.
        A.Pays = libellePays(v);
        if (A.Pays.isEmpty())
            information(T.Pays + v + T.AucunPays);
    }

    // Reads one of the four contacts. An overlong name, function or mail refuses the whole
    // customer, while a bad civility, mail form or phone number costs only that value.
    void contact(int n, const TColonnesContact& Col, TContactLu& C)
    {
        const QString num = QStringLiteral("#%1").arg(n + 1);
        const QString civilite = cellule(Col.Civilite);
        if (Col.Civilite > 0 && !civilite.trimmed().isEmpty()) {
            // Contacts use 2 for Monsieur, 1 for Madame and 0 for Mademoiselle. An unrecognised
            // civility also gives 0, but with an information in the log.
            switch (GroupeCivilite(civilite)) {
            case TGroupeCivilite::Monsieur:
                C.Civilite = 2;
                break;
            case TGroupeCivilite::Madame:
                C.Civilite = 1;
                break;
            case TGroupeCivilite::Mademoiselle:
                C.Civilite = 0;
                break;
            case TGroupeCivilite::Aucun:
                C.Civilite = 0;
                information(QStringLiteral(" La civilité pour le contact ") + num + QStringLiteral(" est inconnue dans l'application, ")
                    + ValeursCivilite + civilite + QStringLiteral(" - Aucune civilité positionnée pour ce contact"));
                break;
            }
        }
        C.Interlocuteur = cellule(Col.Interlocuteur);
        C.Fonction = cellule(Col.Fonction);
        longueurMax(Col.Interlocuteur, 50, QStringLiteral(" La longeur de la ligne \"Interlocteur\" du contact ") + num + QStringLiteral(" client "));
        longueurMax(Col.Fonction, 50, QStringLiteral(" La longeur de la ligne \"Fonction\" du contact ") + num + QStringLiteral(" client "));
        longueurMax(Col.Mail, 100, QStringLiteral(" La longeur de la ligne \"e-mail\" du contact ") + num + QStringLiteral(" client "));
        const QString mail = cellule(Col.Mail);
        if (Col.Mail > 0 && !mail.trimmed().isEmpty()) {
            // Only a valid address is stored, and it also turns on the sending of invoices to this
            // contact. An invalid one is logged without being counted.
            if (EmailValide(mail)) {
                C.Mail = mail;
                C.EnvoiFacture = QStringLiteral("T");
            } else {
                information(
                    QStringLiteral(" L' \"e-mail\" du contact ") + num + QStringLiteral(" client est incorrect, celui-ci ne sera pas importée "),
                    false);
            }
        }
        const QString debut = QStringLiteral(" du contact ") + num + QStringLiteral(" du client ");
        C.Telephone = telephone(Col.Telephone, QStringLiteral(" La longeur pour le N° de téléphone") + debut);
        C.Fax = telephone(Col.Fax, QStringLiteral(" La longeur pour le N° de fax") + debut);
        C.Portable = telephone(Col.Portable, QStringLiteral(" La longeur pour le N° de portable") + debut);
    }

    // Checks all the values first and touches the customer only afterwards, when none raised an
    // error. The searches made by the checks are outside the try block below, so a database
    // failure in one of them ends the whole import through Executer and not just this row.
    void traiterLigne()
    {
        // Reset for each row; otherwise one refused row would make all those after it refused too.
        enErreur_ = false;
        const QString code = cellule(c_.Code);
        if (c_.Code > 0 && code.size() > 7)
            erreur(QStringLiteral(" La longeur du code client ") + code + QStringLiteral(" ne peut être supérieure à 7 caractères") + FinErreur);

        int civilite = 0;
        if (c_.Civilite > 0) {
            const QString v = cellule(c_.Civilite);
            const TGroupeCivilite groupe = GroupeCivilite(v);
            // Customers use 3 for Monsieur, 1 for Mademoiselle and 2 for Madame, and 0 when the
            // cell is not recognised. A blank cell in a mapped column falls in that last case and
            // is logged.
            civilite = groupe == TGroupeCivilite::Monsieur ? 3
                : groupe == TGroupeCivilite::Mademoiselle  ? 1
                : groupe == TGroupeCivilite::Madame        ? 2
                                                           : 0;
            if (groupe == TGroupeCivilite::Aucun)
                information(QStringLiteral(" La civilité est inconnue dans l'application, ") + ValeursCivilite + v
                    + QStringLiteral(" - Aucune civilité positionnée pour ce client"));
        }

        // "IMP" stays when the column is not mapped, when the cell exceeds five characters or when
        // the code is unknown. A blank cell in a mapped column gives an empty category instead,
        // and a known code is used as written, trimmed.
        QString categorie = QStringLiteral("IMP");
        if (c_.CategorieJuridique > 0) {
            const QString v = cellule(c_.CategorieJuridique);
            const QString fin = QStringLiteral(" - la catégorie juridique positionnée est 'IMP' pour \"Importation\"");
            if (v.size() > 5)
                information(
                    QStringLiteral(" La longeur de la catégorie juridique ") + v + QStringLiteral(" ne peut être supérieure à 5 caractères") + fin,
                    false);
            else if (v.trimmed().isEmpty())
                categorie.clear();
            else if (trouver(r_.QrCivilites, QStringLiteral("CODE_CIV"), v.trimmed()))
                categorie = v.trimmed();
            else
                information(QStringLiteral(" La Catégorie juridique ") + v + QStringLiteral(" n'est pas référencée dans l'application") + fin, false);
        }

        // Stays empty unless the cell has exactly 14 characters once trimmed and passes
        // SIRETValide. A wrong number is logged and left out, and the customer is still imported.
        QString siret;
        if (const QString v = cellule(c_.Siret); c_.Siret > 0 && !v.trimmed().isEmpty()) {
            const QString fin = QStringLiteral(" - le N° de SIRET ne sera pas importée pour ce client ");
            if (v.trimmed().size() != 14)
                information(QStringLiteral(" La longeur du N° de SIRET ") + v + QStringLiteral(" doit être égale à 14 caractères") + fin);
            else if (!SIRETValide(v.trimmed()))
                information(QStringLiteral(" Le N° de SIRET ") + v + QStringLiteral(" est invalide") + fin);
            else
                siret = v.trimmed();
        }
        // Same rule as the SIRET with a length of 13: the number is kept only if it passes
        // NumTVAValide, and a wrong one does not refuse the row.
        QString tva;
        if (const QString v = cellule(c_.TvaIntra); c_.TvaIntra > 0 && !v.trimmed().isEmpty()) {
            if (v.trimmed().size() != 13)
                information(QStringLiteral(" La longeur du N° de TVA Intracommunautaire ") + v
                    + QStringLiteral(" doit être égale à 13 caractères - le N° de TVA intracommunautaire ne sera pas importé pour ce client "));
            else if (!NumTVAValide(v.trimmed()))
                information(QStringLiteral(" Le N° de TVA intracommunautaire ") + v
                    + QStringLiteral(" est invalide - le N° de TVA intracommunautaire ne sera pas importée pour ce client "));
            else
                tva = v.trimmed();
        }

        const QString raison = cellule(c_.RaisonSociale);
        const QString fin60 = QStringLiteral(" ne peut être supérieure à 60 caractères") + FinErreur;
        if (c_.RaisonSociale > 0 && raison.size() > 60)
            erreur(QStringLiteral(" La longeur de la raison sociale du client ") + raison + fin60);
        // The name as it would be stored, with the space between name and first name.
        const QString nomPrenom = c_.Nom > 0 && c_.Prenom > 0 ? cellule(c_.Nom) + QLatin1Char(' ') + cellule(c_.Prenom)
            : c_.Nom > 0                                      ? cellule(c_.Nom)
            : c_.Prenom > 0                                   ? cellule(c_.Prenom)
                                                              : QStringLiteral("Non renseigné");
        // The joining space counts: a name and a first name of 30 characters each make 61 and
        // refuse the row. The placeholder used when neither column is mapped is not tested.
        if ((c_.Nom > 0 || c_.Prenom > 0) && nomPrenom.size() > 60)
            erreur(QStringLiteral(" La longeur du nom & prénom du client ") + cellule(c_.Nom) + fin60);
        // Empty cells where the name was to be read: a customer with no name at all is none.
        if ((c_.RaisonSociale <= 0 || raison.trimmed().isEmpty()) && (c_.Nom > 0 || c_.Prenom > 0) && nomPrenom.trimmed().isEmpty())
            erreur(QStringLiteral(" Le client n'a ni raison sociale, ni nom, ni prénom") + FinErreur);

        QString activite = cellule(c_.Activite);
        // An overlong activity is cut and still stored, so 75 characters keep the first 60. It is
        // the only text here shortened that way.
        if (activite.size() > 60) {
            information(QStringLiteral(" La longeur pour l'activité du client ") + activite
                + QStringLiteral(" est supérieure à 60 caractères - Seuls les 60 premiers caractères sont importés"));
            activite.truncate(60);
        }
        QString site = cellule(c_.SiteWeb);
        // A web address cut short would lead nowhere, so one over 40 characters is dropped whole.
        if (site.size() > 40) {
            information(QStringLiteral(" La longeur pour le site web du client ") + site + QStringLiteral(" est supérieure à 40 caractères")
                + FinNonImportee);
            site.clear();
        }
        const QString tel = telephone(c_.Telephone, QStringLiteral(" La longeur pour le téléphone du client "));
        const QString fax = telephone(c_.Fax, QStringLiteral(" La longeur pour le fax du client "));
        const QString portable = telephone(c_.Portable, QStringLiteral(" La longeur pour le N° de portable du client "));

        QString prospect;
        if (c_.Prospect > 0) {
            const QString v = cellule(c_.Prospect);
            if (v.trimmed().size() > 30) {
                information(QStringLiteral(" La longeur pour le prospect ") + v + QStringLiteral(" est supérieure à 30 caractères") + FinNonImportee);
            } else {
                prospect = v.trimmed();
                // An unknown prospect is only logged: its text is still passed to the procedure as
                // CODE_PROSPECT.
                if (!prospect.isEmpty() && !trouver(r_.QrProspect, QStringLiteral("LIBELLE"), prospect))
                    information(QStringLiteral(" Le prospect pour le client ") + v
                        + QStringLiteral(" n'existe pas dans l'application - Celui-ci a été créé lors de l'importation"));
            }
        }

        // Fresh structures for each row, so an address or contact that is blank here cannot
        // inherit values from the row before.
        TAdresseLue facturation, livraison;
        adresse(c_.Facturation, TextesFacturation, facturation, true);
        adresse(c_.Livraison, TextesLivraison, livraison, false);
        std::array<TContactLu, 4> contacts{};
        for (int n = 0; n < 4; ++n)
            contact(n, c_.Contacts[size_t(n)], contacts[size_t(n)]);

        // Counted before the error test, so Traites includes the refused rows.
        ++bilan_.Traites;
        if (enErreur_)
            return;

        // The business name comes first, then the name and first name. When the former is blank
        // and neither of the latter is mapped, the customer is stored as "Non renseigné".
        const QString raisonSociale = c_.RaisonSociale > 0 && !raison.trimmed().isEmpty() ? raison.trimmed() : nomPrenom;
        try {
            // Declared inside the try block so that an exception leaves its scope without Release,
            // which undoes this row while the rest of the batch stays in the open transaction.
            TSavepointGuard ligne(MdBaseFactDev->VaDovuzADO, QStringLiteral("LIGNE_CLIENT"));
            QString codeClient = code;
            // An unmapped column or a blank cell both lead to a generated code. This happens
            // inside the try block, so a failure to obtain one is logged against this row alone.
            if (c_.Code <= 0 || code.trimmed().isEmpty())
                MdBaseFactDev->NouveauCodeClient(codeClient);
            // These two write the procedure's inputs. Values that are empty are written too,
            // because the procedure is prepared only once and the inputs still hold what the row
            // before gave them.
            auto texte = [this](const QString& Nom, const QString& Valeur) { sp_.ParamByName(Nom).SetAsString(Valeur); };
            auto entier = [this](const QString& Nom, int Valeur) { sp_.ParamByName(Nom).SetAsInteger(Valeur); };
            texte(QStringLiteral("CLI_CODE"), codeClient);
            texte(QStringLiteral("COD_CIV"), categorie);
            texte(QStringLiteral("CLI_RAISOC"), raisonSociale);
            texte(QStringLiteral("CLI_ACTIVITE"), activite);
            texte(QStringLiteral("CLI_SITE_WEB"), site);
            sp_.ParamByName(QStringLiteral("CLI_REMISE")).SetAsFloat(0);
            texte(QStringLiteral("DF_TYPE_PAIEMENT"), QString());
            entier(QStringLiteral("CIVILITE"), civilite);
            texte(QStringLiteral("CODE_PROSPECT"), prospect);
            // The delivery address uses the bare column names and the billing one adds "_FACT", so
            // CLI_ADR1 is delivery and CLI_ADR1_FACT is billing.
            const auto ecrireAdresse = [&](const TAdresseLue& A, const QString& Suffixe) {
                texte(QStringLiteral("CLI_ADR1") + Suffixe, A.Ligne1);
                texte(QStringLiteral("CLI_ADR2") + Suffixe, A.Ligne2);
                texte(QStringLiteral("CLI_LIEU_DIT") + Suffixe, A.LieuDit);
                texte(QStringLiteral("CLI_BP") + Suffixe, A.BoitePostale);
                texte(QStringLiteral("CLI_CP") + Suffixe, A.CodePostal);
                texte(QStringLiteral("CLI_VILLE") + Suffixe, A.Ville);
                texte(QStringLiteral("CLI_PAYS") + Suffixe, A.Pays);
            };
            ecrireAdresse(livraison, QString());
            ecrireAdresse(facturation, QStringLiteral("_FACT"));
            texte(QStringLiteral("CLI_TEL_FIXE"), tel);
            texte(QStringLiteral("CLI_FAX"), fax);
            texte(QStringLiteral("CLI_PORT"), portable);
            // 1 when there is a delivery town that differs from the billing one: "LYON" against
            // "PARIS" gives 1. The same town, or no delivery town, gives 0; the streets are not
            // compared.
            entier(QStringLiteral("CLI_ADR_F"), !livraison.Ville.isEmpty() && livraison.Ville != facturation.Ville ? 1 : 0);
            for (int n = 0; n < 4; ++n) {
                const TContactLu& k = contacts[size_t(n)];
                // Contacts count from 0 in the array and from 1 in the procedure, so the first one
                // fills CONT1_CLI_MAIL and its neighbours.
                const QString p = QStringLiteral("CONT%1_").arg(n + 1);
                entier(p + QStringLiteral("CLI_CIVILITE"), k.Civilite);
                texte(p + QStringLiteral("CLI_INTERLOCUTEUR"), k.Interlocuteur);
                texte(p + QStringLiteral("CLI_FONCTION"), k.Fonction);
                texte(p + QStringLiteral("CLI_MAIL"), k.Mail);
                texte(p + QStringLiteral("ENVOI_FACT"), k.EnvoiFacture);
                texte(p + QStringLiteral("CLI_TEL"), k.Telephone);
                texte(p + QStringLiteral("CLI_FAX"), k.Fax);
                texte(p + QStringLiteral("CLI_PORT"), k.Portable);
                texte(p + QStringLiteral("CLI_PREF_PORT"), QString());
                texte(p + QStringLiteral("CLI_PREF_TEL"), QString());
            }
            texte(QStringLiteral("ADR_FACT_INCONNUE"), facturation.Inconnue);
            texte(QStringLiteral("ADR_FACT_CP_FORC"), facturation.Forcee);
            texte(QStringLiteral("ADR_LIV_INCONNUE"), livraison.Inconnue);
            texte(QStringLiteral("ADR_LIV_CP_FORC"), livraison.Forcee);
            entier(QStringLiteral("CODE_CANTON"), facturation.Canton);
            texte(QStringLiteral("SIRET"), siret);
            texte(QStringLiteral("NUM_TVA_INTRA"), tva);
            sp_.ExecProc();
            // "I" counts the row as a creation and any other result as an update. It is read
            // before Release, and the totals change only after it, so a failure in either is
            // counted as an error.
            const bool cree = sp_.ParamByName(QStringLiteral("RESULTAT")).AsString() == QLatin1String("I");
            ligne.Release();
            ++(cree ? bilan_.Crees : bilan_.MisAJour);
        } catch (const std::exception&) {
            // The savepoint guard has already been destroyed when this runs. The exception goes no
            // further, so the loop continues with the next row.
            ecrire(QStringLiteral("Une erreur s'est produite sur la ligne ") + QString::number(ligne_ + 1));
            ++bilan_.Erreurs;
        }
    }

    // Runs on both ways out of Executer. The figures count different things: Erreurs counts the
    // errors met, so it can exceed the number of rows refused.
    void resume()
    {
        ecrire(QString());
        ecrire(QStringLiteral("Nombre de clients dans le fichier : ") + QString::number(bilan_.Fichier));
        ecrire(QStringLiteral("Nombre de clients créés           : ") + QString::number(bilan_.Crees));
        ecrire(QStringLiteral("Nombre de clients mis à jour      : ") + QString::number(bilan_.MisAJour));
        ecrire(QStringLiteral("Nombre de clients en erreur       : ") + QString::number(bilan_.Erreurs));
        ecrire(QStringLiteral("Nombre de clients traités         : ") + QString::number(bilan_.Traites));
        ecrire(QString());
        ecrire(TiretsJournal);
        ecrire(DateHeureJournal() + QStringLiteral(" FIN DU TRAITEMENT D'IMPORT DES CLIENTS"));
        ecrire(TiretsJournal);
    }

    const TFeuilleLue& feuille_;
    const TColonnesClients& c_;
    TMdImpData& r_;
    TSStoredProc& sp_;
    TBilanImportClients& bilan_;
    // Zero-based index of the current row; cellule reads from it, and the log adds 1 to it.
    int ligne_ = 0;
    bool enErreur_ = false;
};

} // namespace

// Stops at the first problem and returns the field to correct, with the contact's index from 0
// where one is concerned. Only mapping numbers are tested, where 0 means not mapped; the sheet's
// contents are not looked at.
TControleColonnes ControlerColonnes(const TColonnesClients& Colonnes)
{
    // Shows the message and builds the matching refusal, so no refused mapping made through it
    // goes unexplained.
    const auto refus = [](const QString& Texte, TColonneARevoir Revoir, int Contact = 0) {
        MessageDlgErreur(Texte);
        return TControleColonnes{false, Revoir, Contact};
    };
    // A missing code column is allowed if the user agrees to generated codes. Answering no refuses
    // the mapping without a second message.
    if (Colonnes.Code == 0
        && !MessageDlgInfoAsk(QStringLiteral("Vous n'avez pas sélectionné de numéro de colonne dans votre fichier pour le code client"),
            QStringLiteral("Confirmez-vous une génération automatique du code client par rapport au paramétrage de Ombrix Zozuv-Oridurud TVA ?")))
        return {false, TColonneARevoir::Code, 0};
    if (Colonnes.RaisonSociale == 0 && Colonnes.Nom == 0 && Colonnes.Prenom == 0)
        return refus(QStringLiteral(
                         "Vous devez renseigner un numéro de colonne pour la raison sociale ou le Nom/Prénom de vos clients, importation impossible"),
            TColonneARevoir::RaisonSociale);
    // One of the three billing lines is enough, but the postal code is required in addition, since
    // the commune is found from it.
    const TColonnesAdresse& f = Colonnes.Facturation;
    if (f.Ligne1 == 0 && f.Ligne2 == 0 && f.LieuDit == 0)
        return refus(QStringLiteral("Vous devez renseigner un numéro de colonne pour l'adresse du client, au moins la colonne \"Adresse Ligne 1\", "
                                    "\"Adresse Ligne 2\" ou \"Lieu dit\""),
            TColonneARevoir::Ligne1Facturation);
    if (f.CodePostal == 0)
        return refus(
            QStringLiteral("Vous devez renseigner un numéro de colonne pour le code postal du client"), TColonneARevoir::CodePostalFacturation);
    // Civility and name go together: for each contact both are mapped or neither is. Other contact
    // columns may be mapped without them.
    for (int n = 0; n < 4; ++n) {
        const TColonnesContact& k = Colonnes.Contacts[size_t(n)];
        if (k.Interlocuteur > 0 && k.Civilite == 0)
            return refus(
                QStringLiteral("Vous devez renseigner un numéro de colonne pour la civilité dès lors qu'un numéro de colonne est affecté à la "
                               "colonne \"Interlocuteur\""),
                TColonneARevoir::CiviliteContact, n);
        if (k.Civilite > 0 && k.Interlocuteur == 0)
            return refus(
                QStringLiteral("Vous devez renseigner un numéro de colonne pour l'interlocuteur dès lors qu'un numéro de colonne est affecté à la "
                               "colonne \"Civilité\""),
                TColonneARevoir::CiviliteContact, n);
    }
    return {true, TColonneARevoir::Aucune, 0};
}

void ImporterClients(const TFeuilleLue& Feuille, const TColonnesClients& Colonnes, TMdImpData& Recherches, TSStoredProc& Procedure,
    TBilanImportClients& Bilan, const std::function<void(const TBilanImportClients&, int Position)>& Avancement)
{
    // Clears totals left by an earlier import. Bilan is then filled during the run, so it keeps
    // the log's name and the counts even if an exception comes out of here.
    Bilan = TBilanImportClients();
    TImport(Feuille, Colonnes, Recherches, Procedure, Bilan).Executer(Avancement);
}

// Gives three forms: success for 0, "1 erreur détectée" in the singular, and the plural from 2
// upwards.
QString TexteFinImportClients(int Erreurs)
{
    if (Erreurs == 0)
        return QStringLiteral("Traitement Terminé avec succès ");
    // The picture groups thousands with a space; trimming removes any blank it leaves before a
    // shorter number.
    return QStringLiteral("Traitement Terminé - ") + FormatFloat(QStringLiteral("### ##0;### ##0;0"), Erreurs).trimmed()
        + (Erreurs == 1 ? QStringLiteral(" erreur détectée") : QStringLiteral(" erreurs détectées"));
}
