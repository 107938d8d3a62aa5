#include "RegistreProgramme.h"

#include "CalculComptabilite.h"
#include "ClotureExercice.h"
#include "DialogueFichierPDF.h"
#include "FAideTVA.h"
#include "FAjoutModBanque.h"
#include "FAjoutModFour.h"
#include "FAjoutModPai.h"
#include "FAjoutModTypDep.h"
#include "FArticles.h"
#include "FChoixAdrMail.h"
#include "FChoixEncais.h"
#include "FChoixRelance.h"
#include "FExercices.h"
#include "FExportContact.h"
#include "FNewEncaiss.h"
#include "FSelLangue.h"
#include "FUnite.h"
#include "ImpressionArticles.h"
#include "RegenerationDocuments.h"
#include "RegistreFenetres.h"
#include "SelBanque.h"
#include "UStdCom1Fiche.h"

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
    Fenetres::ChoisirCodeTVA = ::ChoisirCodeTVA;
    Fenetres::ChoisirLangue = ::ChoisirLangue;
    Fenetres::SelBanque = ::SelBanque;
    Fenetres::SelBanqueIBAN = ::SelBanqueIBAN;
    Fenetres::SelectionnerFichierPDF = ::SelectionnerFichierPDF;
    Fenetres::OuvrirPaiement = ::OuvrirPaiement;
    Fenetres::OuvrirFenetreExercices = [] { CreerFicheSelect(FrmExercices); };
    Fenetres::ValiderEcritures = ::ValiderEcritures;
    Fenetres::CloturerExercice = ::CloturerExercice;
    Fenetres::RegenererDocuments = ::RegenererDocuments;
    Fenetres::ImprimerArticles = ::ImprimerArticles;
    Fenetres::ExporterContactsClients = [] { CreerFicheSelect(FrmExportContact); };
    Fenetres::RecalculerComptabilite = [] { CalculComptabilite(); };
}
