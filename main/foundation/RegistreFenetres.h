#pragma once
// The windows a screen opens in another folder than its own: the "+" beside a drop-down, a picker
// asked on the way to a print, the payment window, the fiscal-years window and the routines it
// runs. A folder calls the slot and never includes the other folder's screen header, so that each
// folder builds only on the floors below it. The program fills every slot once at start; a test
// fills the slots of the windows it drives. An empty slot tells the user that the window is not
// available and answers as if the user had cancelled.

#include <functional>
#include <utility>

class QDate;
class QString;
class QWidget;
class TMdArticles;
class TMdExercice;
class TMdFactures;
struct TDemandePaiement;

// The message of a call to an empty slot.
void FenetreIndisponible();

template <typename Signature> class TFenetre;

template <typename Resultat, typename... Arguments> class TFenetre<Resultat(Arguments...)> : public std::function<Resultat(Arguments...)> {
public:
    using std::function<Resultat(Arguments...)>::function;
    using std::function<Resultat(Arguments...)>::operator=;

    Resultat operator()(Arguments... Valeurs) const
    {
        if (!*this) {
            FenetreIndisponible();
            return Resultat();
        }
        return std::function<Resultat(Arguments...)>::operator()(std::forward<Arguments>(Valeurs)...);
    }
};

namespace Fenetres {

// The quick additions: the entry opens modally in creation mode over the caller, which then reads
// its own list again.
inline TFenetre<void(QWidget* Appelant)> AjouterArticle;
inline TFenetre<void(QWidget* Appelant)> AjouterUnite;
inline TFenetre<void(QWidget* Appelant)> AjouterModePaiement;
inline TFenetre<void(QWidget* Appelant)> AjouterBanque;
inline TFenetre<void(QWidget* Appelant)> AjouterFournisseur;
inline TFenetre<void(QWidget* Appelant)> AjouterTypeDepense;

// The pickers; each gives true with its answer, false with the answer untouched on cancel.
// The reminder level, 0 first, 1 second, 2 last reminder.
inline TFenetre<bool(int& Niveau)> ChoixRelance;
// The deposits, the invoice or both, for the payment of an invoice that has deposit invoices.
inline TFenetre<bool(bool& Acompte, bool& Reglement)> ChoixEncaissement;
// The ticked contacts of the sales module's CdsClientMail appended to Adresses, ";" between them.
inline TFenetre<bool(QString& Adresses)> ChoisirAdressesMail;
// The VAT code of a manual entry's line on a VAT account.
inline TFenetre<bool(QString& Code)> ChoisirCodeTVA;
// The language of the printed documents.
inline TFenetre<bool(QString& CodeLangue)> ChoisirLangue;
// The bank account printed on a document, with its bank details or with its IBAN.
inline TFenetre<bool(
    QString& RbaNom, QString& Banque, QString& RbaBanque, QString& RbaGuichet, QString& RbaCompte, QString& RbaClerib, QString& RbaDomici)>
    SelBanque;
inline TFenetre<bool(QString& Banque, QString& RbaBanque, QString& RbaIban, QString& RbaBic)> SelBanqueIBAN;

// The file a PDF printer wrote, picked in a file dialog opened on Dossier; empty when cancelled.
inline TFenetre<QString(const QString& Titre, const QString& Dossier)> SelectionnerFichierPDF;

// The payment window over the current document of the sales module; returns once it is closed.
inline TFenetre<void(TMdFactures& Module, const TDemandePaiement& Demande)> OuvrirPaiement;

// The fiscal-years window, and what it runs on a year: the validation wizard, the closing of the
// year selected in Module's list, the regeneration of a closed year's documents and books.
inline TFenetre<void()> OuvrirFenetreExercices;
inline TFenetre<void(QWidget* Proprietaire)> ValiderEcritures;
inline TFenetre<void(QWidget* Proprietaire, TMdExercice& Module)> CloturerExercice;
inline TFenetre<void(QWidget* Proprietaire, int IdExercice, const QDate& Debut, const QDate& Fin)> RegenererDocuments;

// The print choice, then the sheet of the article Code (Fiche) or the list of the articles the
// module opened for print, printed at once or previewed.
inline TFenetre<void(TMdArticles& Module, bool Fiche, const QString& Code)> ImprimerArticles;

// The contact export window, which the customer list offers from its export menu.
inline TFenetre<void()> ExporterContactsClients;

// The recomputation of the accounting lines, which the settings run when the company becomes
// liable to VAT or no longer is.
inline TFenetre<void()> RecalculerComptabilite;

// Every slot emptied: at the program's end and after a test that filled some.
void Vider();

} // namespace Fenetres
