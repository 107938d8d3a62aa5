#pragma once
// The windows a screen opens in another folder than its own: the "+" beside a drop-down, a picker
// asked on the way to a print, the payment window, the fiscal-years window and the routines it
// runs; and the dialogs a business layer asks on its way (a number, a date, a code, a picker, a
// wait window), which its own folder's screens answer. A folder calls the slot and never includes
// a screen header of another folder, nor its business layer one of its screens, so that each
// library builds only on those below it. The program fills every slot once at start; a test
// fills the slots of the windows it drives. An empty slot tells the user that the window is not
// available and answers as if the user had cancelled.

#include <functional>
#include <memory>
#include <utility>

class QDate;
class QDateTime;
class QString;
class QWidget;
class TAttenteExport;
class TDataSet;
class TMdArticles;
class TMdClient;
class TPageCarteClient;
class TMdDeclaTVA;
class TMdDeclaTVACA12;
class TMdExercice;
class TMdFactures;
struct TDemandePaiement;
struct TProprietaireDocument;
enum class TEcranAcompte;
enum class TOuvreurAcompte;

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

// The stock alert the company's opening shows: true when it had articles to order again.
inline TFenetre<bool()> AlerteStock;
// The due invoices and quotes, shown only when something is due.
inline TFenetre<void()> AlerteFactures;
// The due instalments of the payment schedules written into the expense book, with its log.
inline TFenetre<void()> ImporterEcheances;
// The import of a Brio database as both its commands run it: true when it ran to its end and the
// program is to end; a Brio file that cannot be connected throws.
inline TFenetre<bool(QWidget* Appelant)> ImporterBrio;
// The drafts of documents abandoned before their first save, removed.
inline TFenetre<void()> SupprimerBrouillons;

// The to-do list and the customer-notes window on the notes that Requete selects (the window fills
// its "%s"), which the company's opening offers when tasks or note reminders fall due.
inline TFenetre<void()> ListeTaches;
inline TFenetre<void(const QString& Requete)> NotesRappel;

// The documents of a record: a page scanned and filed as PDF, a file of the disk attached, and the
// list of its attached documents; each modal over the caller, which then reads its grid again.
inline TFenetre<void(QWidget* Appelant, const TProprietaireDocument& Proprietaire)> NumeriserDocument;
inline TFenetre<void(QWidget* Appelant, const TProprietaireDocument& Proprietaire)> RattacherDocument;
inline TFenetre<void(QWidget* Appelant, const TProprietaireDocument& Proprietaire)> VisualiserDocuments;

// The built-in mail client's road of a send-by-mail (account type of PARAM_MAIL other than 0):
// the compose window on a new mail to Destinataires (in To, or in Cci for
// ClasseDestinataireCopieCachee), the first of PiecesJointes attached, Corps as its text, then the
// mail sent, queued or kept as the user says. False when it could not be made.
inline TFenetre<bool(const QString& Sujet, const QString& Corps, const QString& Destinataires, const QString& PieceJointe, int Classe)>
    EnvoyerMailIntegre;

// The print choice, then the sheet of the article Code (Fiche) or the list of the articles the
// module opened for print, printed at once or previewed.
inline TFenetre<void(TMdArticles& Module, bool Fiche, const QString& Code)> ImprimerArticles;

// The contact export window, which the customer list offers from its export menu.
inline TFenetre<void()> ExporterContactsClients;
// The follow-ups or the note of the current customer of the customer module, as the customer
// list's "Suivi / Note" asks which.
inline TFenetre<void(QWidget* Appelant)> SuiviNoteClient;

// The history of a customer of the module (its period asked, then its window) and its sales by
// article, which the customer list offers for its current customer.
inline TFenetre<void(QWidget* Appelant, TMdClient& Module, const QString& CliCode, const QString& RaisonSociale)> HistoriqueClient;
inline TFenetre<void(QWidget* Appelant, TMdClient& Module)> StatistiquesClient;

// The pages of the customer card built by other folders, on the card's customer module: the
// contacts, the history, the follow-ups and the note. An empty slot leaves its page blank.
inline TFenetre<TPageCarteClient*(QWidget* Carte, TMdClient& Module)> PageContactsClient;
inline TFenetre<TPageCarteClient*(QWidget* Carte, TMdClient& Module)> PageHistoriqueClient;
inline TFenetre<TPageCarteClient*(QWidget* Carte, TMdClient& Module)> PageSuivisClient;
inline TFenetre<TPageCarteClient*(QWidget* Carte, TMdClient& Module)> PageNoteClient;

// The recomputation of the accounting lines, which the settings run when the company becomes
// liable to VAT or no longer is, and the company's opening; a posting that fails reaches the
// caller, which names what it was doing.
inline TFenetre<void()> RecalculerComptabilite;

// The fiscal-year picker, when several years are open and none is the default: true with the
// chosen year's ID, start, end and closed flag.
inline TFenetre<bool(int& IdExercice, QDate& Debut, QDate& Fin, bool& Cloture)> SelectionExercice;

// The wait window of a spreadsheet export over Total items, shown while the object lives.
inline TFenetre<std::unique_ptr<TAttenteExport>(int Total)> AttendreExport;

// The code of a new customer, the edit opened on Prefixe and limited to Longueur; Code is empty
// on return unless the user validated one.
inline TFenetre<void(const QString& Prefixe, int Longueur, QString& Code)> SaisieCodeClient;

// The dialogs of a sales document that its data modules ask, as main/sales/dialogs/
// DialoguesDocument.h, main/sales/deposits/SaisiesAcompte.h and AcomptesFacture.h say them.
inline TFenetre<bool(QDate& Date, const QString& Type)> SelectDateFact;
inline TFenetre<bool(QDate& Date, const QString& Type)> SelectDateFactAC;
inline TFenetre<QDateTime(const QString& Type)> SelectDateValidation;
inline TFenetre<QDate(const QString& Type, const QDate& Date)> NouvelleDateFacture;
inline TFenetre<QDate(const QString& Type)> NouvelleDateFacture_2;
inline TFenetre<bool(const QString& Type, QString& Numero)> SaisieNumFact;
inline TFenetre<bool(QString& NumDoc, QString& TypeDoc, bool AvecCommandes)> SelectDevis;
inline TFenetre<bool(QString& NumFacture, int& Exercice, bool& SansReglement)> SelectFactureAvoir;
inline TFenetre<bool(const QString& TypeRemise, double MntRemise, bool& FraisPort, bool& FraisDossier, double& MntFraisPort, double& MntFraisDossier)>
    SelectLignesAvoir;
inline TFenetre<void()> ChoisirCompteLigne;
inline TFenetre<void(TEcranAcompte Ecran, TOuvreurAcompte Ouvreur, bool Visualisation, bool AcompteRegle)> SaisirAcompte;
inline TFenetre<void()> SelectionnerAcompte;

// The VAT returns window's own windows, each over the return it prepared or holds as current:
// the CA3 and CA12 preparation windows (modal), the CA12 forced values, and the recapitulative
// print of a declared CA3 or CA12 return of that ID.
inline TFenetre<void(QWidget* Appelant, TMdDeclaTVA& Module)> PreparerDeclaTVACA3;
inline TFenetre<void(QWidget* Appelant, TMdDeclaTVA& Module, TMdDeclaTVACA12& ModuleCA12)> PreparerDeclaTVACA12;
inline TFenetre<void(QWidget* Appelant, TMdDeclaTVA& Module, TMdDeclaTVACA12& ModuleCA12, int IdDeclaration)> ForcerDeclaTVACA12;
inline TFenetre<void(QWidget* Appelant, TMdDeclaTVA& Module, int IdDeclaration)> ImprimerRecapitulatifCA3;
inline TFenetre<void(QWidget* Appelant, TMdDeclaTVACA12& ModuleCA12, int IdDeclaration)> ImprimerRecapitulatifCA12;

// Every slot emptied: at the program's end and after a test that filled some.
void Vider();

} // namespace Fenetres
