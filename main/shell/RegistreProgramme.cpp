#include "RegistreProgramme.h"

#include "AcomptesFacture.h"
#include "CalculComptabilite.h"
#include "ClotureExercice.h"
#include "CodeClient.h"
#include "DialoguesDocument.h"
#include "DialogueFichierPDF.h"
#include "FAideTVA.h"
#include "FAjoutModBanque.h"
#include "FAjoutModFour.h"
#include "FAjoutModPai.h"
#include "FAjoutModTypDep.h"
#include "FAjoutDocStd.h"
#include "FAlerteFactures.h"
#include "FAlerteStock.h"
#include "FArticles.h"
#include "FAttenteExport.h"
#include "FChoixAdrMail.h"
#include "FChoixEncais.h"
#include "FChoixRelance.h"
#include "FDeclaTVA12.h"
#include "FDeclaTVACA12_Forcer.h"
#include "FEDeclaTVACA12.h"
#include "FDeclaTVACA3.h"
#include "FEcheancePai.h"
#include "FExercices.h"
#include "FArticleClient.h"
#include "FExportContact.h"
#include "FHistoriqueClient.h"
#include "FChoixSuiviNote.h"
#include "FNewEncaiss.h"
#include "FNote.h"
#include "FScanDoc.h"
#include "FSelLangue.h"
#include "FTodoList.h"
#include "FVisuDocuments.h"
#include "FUnite.h"
#include "ImpressionArticles.h"
#include "LancementImportKorv.h"
#include "ImpressionDeclaTVACA3.h"
#include "MHistoriqueClient.h"
#include "PageContactsClient.h"
#include "PageHistoriqueClient.h"
#include "PagesCarteClient.h"
#include "RegenerationDocuments.h"
#include "RegistreFenetres.h"
#include "SaisiesAcompte.h"
#include "SelBanque.h"
#include "SelectionExercice.h"
#include "SoldeTVAPrincipal.h"
#include "UStdCom1Fiche.h"
#include "UMessagerie.h"

void RemplirRegistreFenetres()
{
    Fenetres::AjouterArticle = ::AjouterArticle;
    Fenetres::AjouterUnite = ::AjouterUnite;
    Fenetres::AjouterModePaiement = ::AjouterModePaiement;
    Fenetres::AjouterBanque = ::AjouterBanque;
    Fenetres::AjouterFournisseur = ::AjouterFournisseur;
    Fenetres::AjouterTypeDepense = ::AjouterTypeDepense;
    Fenetres::ChoixRelance = ::ChoixRelance;
    Fenetres::ChoixEncaissement = ::ChoixEncaissement;
    Fenetres::ChoisirAdressesMail = ::ChoisirAdressesMail;
    Fenetres::EnvoyerMailIntegre = ::EnvoyerMailIntegre;
    Fenetres::ChoisirCodeTVA = ::ChoisirCodeTVA;
    Fenetres::ChoisirLangue = ::ChoisirLangue;
    Fenetres::SelBanque = ::SelBanque;
    Fenetres::SelBanqueIBAN = ::SelBanqueIBAN;
    Fenetres::SelectionnerFichierPDF = ::SelectionnerFichierPDF;
    Fenetres::OuvrirPaiement = ::OuvrirPaiement;
    Fenetres::OuvrirFenetreExercices = [] { CreerFicheSelect(FrmExercices); };
    Fenetres::AlerteStock = ::AlerteStock;
    Fenetres::AlerteFactures = [] { OuvrirAlerteFactures(); };
    Fenetres::ImporterEcheances = [] { ImporterEcheancesDues(nullptr); };
    Fenetres::ImporterBrio = ImporterBrioChoisi;
    Fenetres::SupprimerBrouillons = ExecuterDeleteFacture;
    Fenetres::ListeTaches = ::ListeTaches;
    Fenetres::NumeriserDocument = ::NumeriserDocument;
    Fenetres::RattacherDocument = ::RattacherDocument;
    Fenetres::VisualiserDocuments = ::VisualiserDocuments;
    Fenetres::ValiderEcritures = ::ValiderEcritures;
    Fenetres::CloturerExercice = ::CloturerExercice;
    Fenetres::RegenererDocuments = ::RegenererDocuments;
    Fenetres::ImprimerArticles = ::ImprimerArticles;
    Fenetres::ExporterContactsClients = [] { CreerFicheSelect(FrmExportContact); };
    Fenetres::HistoriqueClient = [](QWidget* Appelant, TMdClient& Module, const QString& CliCode, const QString& RaisonSociale) {
        TMdHistoriqueClient historique(Module);
        ::HistoriqueClient(Appelant, historique, CliCode, RaisonSociale);
    };
    Fenetres::StatistiquesClient = [](QWidget* Appelant, TMdClient& Module) {
        TMdHistoriqueClient historique(Module);
        CalculerArticlesClient(Appelant, historique);
    };
    Fenetres::SuiviNoteClient = SuivreClient;
    Fenetres::NotesRappel = AfficherNotes;
    Fenetres::PageContactsClient = [](QWidget* Carte, TMdClient& Module) { return new TPageContactsClient(Carte, Module); };
    Fenetres::PageHistoriqueClient = [](QWidget* Carte, TMdClient& Module) { return new TPageHistoriqueClient(Carte, Module); };
    Fenetres::PageSuivisClient = [](QWidget* Carte, TMdClient& Module) { return new TPageSuivisClient(Carte, Module); };
    Fenetres::PageNoteClient = [](QWidget* Carte, TMdClient& Module) { return new TPageNoteClient(Carte, Module); };
    Fenetres::RecalculerComptabilite = CalculComptabiliteOuEchec;
    Fenetres::SelectionExercice = ::SelectionExercice;
    Fenetres::AttendreExport = [](int Total) { return std::make_unique<TFenetreAttenteExport>(Total); };
    Fenetres::SaisieCodeClient = ::SaisieCodeClient;
    Fenetres::SelectDateFact = ::SelectDateFact;
    Fenetres::SelectDateFactAC = ::SelectDateFactAC;
    Fenetres::SelectDateValidation = ::SelectDateValidation;
    Fenetres::NouvelleDateFacture = ::NouvelleDateFacture;
    Fenetres::NouvelleDateFacture_2 = ::NouvelleDateFacture_2;
    Fenetres::SaisieNumFact = ::SaisieNumFact;
    Fenetres::SelectDevis = ::SelectDevis;
    Fenetres::SelectFactureAvoir = ::SelectFactureAvoir;
    Fenetres::SelectLignesAvoir = ::SelectLignesAvoir;
    Fenetres::ChoisirCompteLigne = ::ChoisirCompteLigne;
    Fenetres::SaisirAcompte = ::SaisirAcompte;
    Fenetres::SelectionnerAcompte = ::SelectionnerAcompte;
    Fenetres::PreparerDeclaTVACA12 = ::PreparerDeclaTVACA12;
    Fenetres::ForcerDeclaTVACA12 = ::ForcerDeclaTVACA12;
    Fenetres::ImprimerRecapitulatifCA12 = ::ImprimerRecapitulatifCA12;
    Fenetres::PreparerDeclaTVACA3 = ::PreparerDeclaTVACA3;
    Fenetres::ImprimerRecapitulatifCA3 = [](QWidget*, TMdDeclaTVA& Module, int IdDeclaration) {
        ImprimerDeclaTVACA3(Module, IdDeclaration, QString::fromUtf8("Aucun rapport de TVA à éditer"));
    };
    SoldeTVATableauBord = SoldeTVAExercice;
}
