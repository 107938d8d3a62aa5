/*
 * Takes one deposit from the print choice to paper, preview or mail. ImprimerAcompte asks first,
 * so a cancel leaves the queries alone, then narrows the module's deposit query to that deposit,
 * builds the paper layout and, when mail is wanted, a second layout for the PDF, and restores the
 * query last. The steps also communicate through globals: ImpDuplicata holds the duplicate answer
 * and TypeDFCourant is switched during a preview. OuvrirFactureAcompte stands apart:
 * ImprimerAcompte does not call it and reads the header its caller gives.
 */
#include "ImpressionAcompte.h"

#include "ConditionsRecherche.h"
#include "EvenementsCoupes.h"
#include "ExportEdition.h"
#include "FAjoutModFactures_Light.h"
#include "FEdition.h"
#include "FImpAper.h"
#include "Globales.h"
#include "ImprimanteCourante.h"
#include "MFactures.h"
#include "MFactures_AC.h"
#include "MiseEnPageAcompte.h"
#include "Messages.h"
#include "ModeleDocument.h"
#include "OutilsDonnees.h"
#include "QuickRep.h"
#include "UClasses.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QStringList>

using namespace donnees;

namespace {

const QString AC = QStringLiteral("AC");

// The query reduced to the deposit of that number, its own conditions kept, until Retablir puts
// its text back and the deposit current again. A failure on the way is not hidden by the
// restoring.
class TFiltreAcompte {
public:
    // The old text is wrapped as a subquery because it may already hold conditions and end with an
    // Order By, after which no Where could be appended. It is copied before SetSQL replaces it.
    TFiltreAcompte(TSQuery& Requete, const QString& Numero)
        : requete_(Requete)
        , texte_(Requete.SQLText())
        , numero_(Numero)
    {
        requete_.Close();
        requete_.SetSQL(QStringLiteral("Select * From (") + texte_ + QStringLiteral(") Where DF_NUM = :DF_NUM_IMPRIME"));
        requete_.ParamByName(QStringLiteral("DF_NUM_IMPRIME")).SetAsString(numero_);
        requete_.Open();
    }
    ~TFiltreAcompte()
    {
        // Reached without Retablir only when something threw or returned early. An exception
        // leaving a destructor would end the program, so a second failure is swallowed here.
        if (!retabli_)
            try {
                Retablir();
            } catch (...) {
            }
    }
    TFiltreAcompte(const TFiltreAcompte&) = delete;
    TFiltreAcompte& operator=(const TFiltreAcompte&) = delete;

    void Retablir()
    {
        // Set before the work: if the reopening throws, the destructor does not try it again.
        retabli_ = true;
        requete_.Close();
        requete_.SetSQL(texte_);
        requete_.Open();
        requete_.Locate(QStringLiteral("DF_NUM"), numero_);
    }

private:
    TSQuery& requete_;
    const QString texte_;
    const QString numero_;
    bool retabli_ = false;
};

} // namespace

std::optional<TChoixImpressionAcompte> ChoisirImpressionAcompte(bool Reglee)
{
    ImpDuplicata = false;
    TChoixImpressionAcompte choix;
    if (Reglee) {
        // The answer goes through a local, so the global flag changes only once the dialog is
        // accepted.
        bool duplicata = false;
        if (!ChoixImpressionDuplicata(choix.Mode, choix.ParMail, duplicata, choix.NoirEtBlanc))
            return std::nullopt;
        ImpDuplicata = duplicata;
    } else if (!ChoixImpressionMail(choix.Mode, choix.ParMail, choix.NoirEtBlanc))
        return std::nullopt;
    return choix;
}

void SortirEdition(TEditionAcompte& Edition, int Mode)
{
    TQuickRep& rapport = Edition.Rapport();
    if (Mode == 1) {
        Previsualiser(rapport);
        return;
    }
    // The pages must be prepared before NombrePages is read; a three-page layout then prints from
    // 1 to 3.
    PreparerAvecTotal(rapport);
    ImprimerPagesPreparees(rapport, 1, rapport.NombrePages());
}

void EnvoyerEdition(const QString& Genre, const QString& Numero, TEditionAcompte& Pdf, const QString& Objet, const QString& Destinataires)
{
    // Stays empty when the export yields no file, which ends the method below. The recipients are
    // tested after the export, so the PDF is made even when the mail is then refused.
    QString fichier;
    {
        const TSablier sablier;
        ExportPDFDocument(Genre, Numero, RapportAvecTotal(Pdf.Rapport()), fichier);
    }
    // No file picked from the PDF printer: there is nothing to attach.
    if (fichier.isEmpty())
        return;
    if (Destinataires.isEmpty()) {
        MessageDlgErreur(
            QStringLiteral("Aucun contact avec une adresse mail renseignée existe pour ce client, envoi de la facture par mail impossible !"));
        return;
    }
    EnvoyerDocumentParMail(Destinataires, Objet, fichier);
}

void OuvrirFactureAcompte(const QString& Facture)
{
    if (!FrmAjoutModFactures_Light) {
        TSQuery& factures = MdFactures->TblFactures;
        // The header is read for the layout only: the list's reactions to a move stay out of it.
        const TEvenementCoupe apres(factures.AfterScroll);
        TConditionsRecherche conditions;
        conditions.Ajouter(QStringLiteral("DF_NUM = :FACTURE"), {{QStringLiteral("FACTURE"), Facture}});
        factures.Close();
        conditions.Preparer(factures, TMdFactures::TexteFactures(false));
        const QString fa = QStringLiteral("FA");
        // Preparer received only :FACTURE; the other parameters of the list's text must be filled
        // before the query opens.
        factures.ParamByName(QStringLiteral("DF_TYPE")).SetAsString(fa);
        factures.ParamByName(QStringLiteral("DF_TYPE_2")).SetAsString(fa);
        factures.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
        factures.ParamByName(QStringLiteral("DATE_DEB")).SetAsDateTime(QDateTime(DebutExerciceCourant, QTime()));
        factures.ParamByName(QStringLiteral("DATE_FIN")).SetAsDateTime(QDateTime(FinExerciceCourant, QTime()));
        factures.Open();
    }
    Rouvrir(MdFactures_AC->QrFacture, {{"Num_Fact", Facture}});
}

void ImprimerAcompte(const TImpressionAcompte& Impression)
{
    TMdFactures_AC& module = *MdFactures_AC;
    const std::optional<TChoixImpressionAcompte> choix = ChoisirImpressionAcompte(Impression.Reglee);
    if (!choix)
        return;
    // Stays in force for the paper and the PDF alike, since both layouts are built from the
    // module.
    TFiltreAcompte filtre(module.QrFactureAC, Impression.Numero);
    const TMiseEnPageAcompte papier = ChoixMiseEnPageAcompte(Impression.AvecTVA, TSortieEdition::Papier);
    if (papier && !module.QrFactureAC.IsEmpty()) {
        const QString client = Champ(module.QrFactureAC, "CLI_CODE").AsString();
        Rouvrir(module.QrClient, {{"CLI_CODE", client}});
        // Asked once and given to both layouts, so that the mailed document follows the same
        // answers as the printed one.
        const TChoixEdition demande = DemanderChoixAcompte(*Impression.Entete, module);
        {
            const std::unique_ptr<TEditionAcompte> edition = papier.Creer(*Impression.Entete, module, choix->NoirEtBlanc, demande);
            // The preview's PDF button files the document by the current kind.
            const QString genre = TypeDFCourant;
            // Puts the kind back even when the preview throws: "FA" becomes "AC" for the preview,
            // then "FA" again.
            const auto retour = qScopeGuard([genre] { TypeDFCourant = genre; });
            if (choix->Mode == 1 && genre == QLatin1String("FA"))
                TypeDFCourant = AC;
            SortirEdition(*edition, choix->Mode);
        }
        // Paper and PDF have separate layouts. Without one for the PDF nothing is mailed, and its
        // black and white comes from the settings, not from the print choice.
        const TMiseEnPageAcompte pdf = ChoixMiseEnPageAcompte(Impression.AvecTVA, TSortieEdition::PDF);
        if (Impression.Mail && choix->ParMail && pdf) {
            const std::unique_ptr<TEditionAcompte> edition = pdf.Creer(*Impression.Entete, module, ParamImp->WPDFNoirEtBlanc(), demande);
            EnvoyerEdition(AC, Impression.Numero, *edition,
                QStringLiteral("[") + Entreprise->WEntRaisoc() + QStringLiteral("] - Facture Acompte N°") + Impression.Numero,
                AdressesContacts(module.QrClientMail, client));
        }
    }
    // Called openly rather than left to the destructor, so that a failure to reopen the query
    // reaches the caller.
    filtre.Retablir();
}
