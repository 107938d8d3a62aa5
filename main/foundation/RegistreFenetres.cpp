#include "RegistreFenetres.h"

#include "Messages.h"

#include <QString>

void FenetreIndisponible()
{
    MessageDlgErreur(QStringLiteral("Cette fenêtre n'est pas disponible."));
}

void Fenetres::Vider()
{
    for (auto* slot :
        {&AjouterArticle, &AjouterUnite, &AjouterModePaiement, &AjouterBanque, &AjouterFournisseur, &AjouterTypeDepense, &ValiderEcritures})
        *slot = nullptr;
    ChoixRelance = nullptr;
    ChoixEncaissement = nullptr;
    ChoisirAdressesMail = nullptr;
    ChoisirCodeTVA = nullptr;
    ChoisirLangue = nullptr;
    SelBanque = nullptr;
    SelBanqueIBAN = nullptr;
    SelectionnerFichierPDF = nullptr;
    OuvrirPaiement = nullptr;
    OuvrirFenetreExercices = nullptr;
    CloturerExercice = nullptr;
    RegenererDocuments = nullptr;
    ImprimerArticles = nullptr;
    ExporterContactsClients = nullptr;
    RecalculerComptabilite = nullptr;
}
