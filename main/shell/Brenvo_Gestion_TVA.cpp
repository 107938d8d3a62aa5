#include "Brenvo_Gestion_TVA.h"

#include "AppSettings.h"
#include "AssistantParametrage.h"
#include "BoutonVerre.h"
#include "Chemins.h"
#include "CotisationsActivite.h"
#include "DemarrageProgramme.h"
#include "FCalculComptabilite.h"
#include "Avancement.h"
#include "EditionsEtatsPDF.h"
#include "FEditionsCaissePDF.h"
#include "EditionsLivresPDF.h"
#include "ImpressionDeclaTVACA3.h"
#include "ImpressionDeclaTVA_ACPT.h"
#include "MiseEnPageVente.h"
#include "EditionsArticlesPDF.h"
#include "EditionsHistoriquePDF.h"
#include "EditionsPDF.h"
#include "EditionsSuivisPDF.h"
#include "FEStock.h"
#include "FEBordereau.h"
#include "FPrincipale.h"
#include "FAttenteValidation.h"
#include "FLoginAE.h"
#include "FMessageInfoSAP.h"
#include "FNews.h"
#include "FbClient.h"
#include "ImportKorv.h"
#include "FinSurSignal.h"
#include "Globales.h"
#include "Lea.h"
#include "MBaseFactDev.h"
#include "MiseAJourProgramme.h"
#include "MParamComp.h"
#include "Messages.h"
#include "MessagesFenetres.h"
#include "RegistreProgramme.h"
#include "SauvegardeBase.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "UOuvertureDossier.h"
#include "VerificationEcran.h"

#include <QApplication>
#include <QLockFile>
#include <QPushButton>
#include <QScreen>

std::unique_ptr<QLockFile> InstanceUnique()
{
    auto verrou = std::make_unique<QLockFile>(DossierDonnees() + QStringLiteral("Brenvo-Zozuv-Oridurud.lock"));
    verrou->setStaleLockTime(0); // only a live process holds it
    if (verrou->tryLock(0))
        return verrou;
    MessageDlgErreur(QStringLiteral(
        "Désolé...,Nous ne parvenons pas à démarrer Ombrix Zozuv-Oridurud TVA. Une seule version de Ombrix Zozuv-Oridurud TVA peut être "
        "exécutée à la fois. Vérifiez si une ature version est en cours d'exécution ou essayez de redémarrer votre ordinateur."));
    return nullptr;
}

void CheminsParDefaut()
{
    CompleterChemins(*OuvrirRegistre());
}

void NommerBasePourComplement(const QString& Chemin)
{
    OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), Chemin);
}

namespace {

const QString TexteErreurLancement = QStringLiteral(" Une erreur s'est produite au lancement de l'application \"Ombrix Zozuv-Oridurud TVA\"");

// The wait window of the operations that block the program (backup, restore, creation of the
// database); the share done follows the text.
class AttenteFenetre : public AttenteHandler {
public:
    void Afficher(const QString& Texte) override
    {
        texte_ = Texte;
        fenetre_ = std::make_unique<TFrmAttenteValidation>();
        fenetre_->LblAttente->setText(Texte);
        fenetre_->show();
        fenetre_->repaint();
    }
    void Avancer(int Etape, int Total) override
    {
        if (!fenetre_)
            return;
        fenetre_->LblAttente->setText(QStringLiteral("%1 %2\u00A0%").arg(texte_).arg(PourcentageAvancement(Etape, Total)));
        fenetre_->repaint();
    }
    void Masquer() override { fenetre_.reset(); }
    void Peindre() override
    {
        if (QWidget* active = QApplication::activeWindow())
            active->repaint();
    }

private:
    QString texte_;
    std::unique_ptr<TFrmAttenteValidation> fenetre_;
};

} // namespace

bool MotDePasseAccepte(const QString& saisie)
{
    // Read again at each try: the digest may have been changed since the start.
    TSQuery& param = MdBaseFactDev->QrParamGene;
    param.Close();
    param.Open();
    return MotDePasseConforme(saisie, param.FieldByName(QStringLiteral("PWD")).AsString());
}

bool CreerParametres()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Entreprise = new TEntreprise();
        ParamEdt = new TParamEdt();
        ParamGeneraux = new TParamGeneraux();
        Prefixe = new TPrefixe();
        Chemins = new TChemins();
        ParamImp = new TParamImp();
        ParamMEP = new TParamMEP();
        ParamTailleLogo = new TParamTailleLogo();
        ParamScan = new TParamScan();
    } catch (const std::exception& e) {
        QGuiApplication::restoreOverrideCursor();
        qWarning("Paramètres illisibles : %s", e.what());
        MessageDlgErreur(TexteErreurLancement);
        WErreur = true;
        LibererParametres();
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    return true;
}

void LibererParametres()
{
    delete Entreprise;
    Entreprise = nullptr;
    delete ParamEdt;
    ParamEdt = nullptr;
    delete ParamGeneraux;
    ParamGeneraux = nullptr;
    delete Prefixe;
    Prefixe = nullptr;
    delete Chemins;
    Chemins = nullptr;
    delete ParamImp;
    ParamImp = nullptr;
    delete ParamMEP;
    ParamMEP = nullptr;
    delete ParamTailleLogo;
    ParamTailleLogo = nullptr;
    delete ParamScan;
    ParamScan = nullptr;
}

void HabillerConnexion(QDialog& Fiche)
{
    ColorerBouton(Fiche.findChild<QPushButton*>(QStringLiteral("BtnEnregistrer")), RougeRepos, RougeSurvol);
    ColorerBouton(Fiche.findChild<QPushButton*>(QStringLiteral("BtnAnnuler")), GrisRepos, GrisSurvol);
    AfficherHint(&Fiche, ParamGeneraux->WAppBulleAide());
}

QString TexteDroitsInsuffisants(const QString& Code, const std::exception& E, const QString& Contact)
{
    return Code + QStringLiteral(" (Windows),") + QString::fromUtf8(E.what())
        + QStringLiteral(" vos droits utilisateurs ne vous permettent pas d'exécuter cette application, clic droit sur l'icône puis "
                         "sélectionner \"Executer en tant qu'administrateur. Si le problème persiste contactez ")
        + Contact;
}

bool CreerModulesDonnees(const std::function<void()>& Creation)
{
    try {
        Creation();
        return true;
    } catch (const std::exception& e) {
        WErreur = true;
        MessageDlgErreur(TexteDroitsInsuffisants(QStringLiteral("ERR -1004-1"), e, QStringLiteral("le support de la Ombrix")));
        return false;
    }
}

namespace {

int Demarrage(QApplication& application, TFinSurSignal& Fin)
{
    InstallerMessagesApplication(Programme::Principal);
    if (!PreparerMoteurBase())
        return 1;
    WErreur = false;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran || !VerifierEcran(ecran->size()))
        return 1;
    const auto instance = InstanceUnique();
    if (!instance)
        return 1;
    NettoyerTravauxInterrompus();
    DefinirEditionsListesPDF();
    DefinirEditionsArticlesPDF();
    DefinirEditionsHistoriquePDF();
    DefinirEditionStockPDF();
    DefinirEditionsSuivisPDF();
    DefinirEditionsBordereauPDF();
    DefinirEditionsLivresPDF();
    DefinirEditionCA3PDF();
    DefinirEditionCA12APDF();
    DefinirEditionsEtatsPDF();
    DefinirEditionsCaissePDF();
    DefinirDocumentsVentePDF();
    AttenteFenetre attente;
    SetAttenteHandler(&attente);
    const std::unique_ptr<AttenteFenetre, void (*)(AttenteFenetre*)> retrait(&attente, [](AttenteFenetre*) { SetAttenteHandler(nullptr); });
    if (VerifierMiseAJour())
        ProposerMiseAJour();
    if (WErreur)
        return 1;

    TMdBaseFactDev* base = nullptr;
    const bool crees = CreerModulesDonnees([&application, &base] {
        base = new TMdBaseFactDev(&application);
        MdBaseFactDev = base;
        // A connection failure is the module's own box; the run ends on WErreur all the same.
        if (base->DataModuleCreate())
            MdParamComp = new TMdParamComp(&application);
    });
    if (!crees || WErreur)
        return 1;
    NommerBasePourComplement(base->VaDovuzADO.Location);
    // Gone before the base data module, whose connections its procedures use.
    const std::unique_ptr<TMdImportKORV, void (*)(TMdImportKORV*)> import(new TMdImportKORV(base->VaDovuzADO, base->DbDIVAR), [](TMdImportKORV* m) {
        delete m;
        MdImportKORV = nullptr;
    });
    MdImportKORV = import.get();
    Fin.Reprendre();
    const auto registre = OuvrirRegistre();
    const bool nouveautesVues = registre->value(QStringLiteral("product_installation/Nouveautes"), false).toBool();
    const bool avisSAPVu = registre->value(QStringLiteral("product_installation/Nouveautes DOZ"), false).toBool();
    application.setApplicationDisplayName(QStringLiteral("Ombrix Zozuv-Oridurud [%1]").arg(VersionProgramme));
    if (!CreerParametres())
        return 1;
    InstallerRecalculTauxCotisations();
    InstallerFenetresCalculComptabilite();
    // A failure leaves the rates as they were; the opening shows it with its step's name and goes on.
    RafraichirTauxCotisations = OuvertureTauxCotisations;
    RemplirRegistreFenetres();
    TSQuery& entreprise = base->QrEntreprise;
    entreprise.Close();
    entreprise.Open();
    CheminsParDefaut();
    if (!nouveautesVues)
        CreerFicheSelect(FrmNews);
    if (entreprise.IsEmpty()) {
        // First run: the company exists only once the wizard has saved it.
        // The wizard's import of a Brio database ends the run: the user starts again on its data.
        if (ExecuterAssistantParametrage() || RelanceRequise) {
            LibererParametres();
            return 1;
        }
        entreprise.Close();
        entreprise.Open();
        if (entreprise.IsEmpty()) {
            WErreur = true;
            LibererParametres();
            return 1;
        }
    } else {
        TQuery& servicesPersonne = base->QrRechParamSP;
        servicesPersonne.Close();
        servicesPersonne.Open();
        const bool agree = servicesPersonne.FieldByName(QStringLiteral("SP_AGR_SIMPLE")).AsString() == QStringLiteral("T")
            || servicesPersonne.FieldByName(QStringLiteral("SP_AGR_QUALITE")).AsString() == QStringLiteral("T");
        if (agree && !avisSAPVu)
            CreerFicheSelect(FrmMessageInfoSAP);
        if (ParamGeneraux->WAppMDP() && !Connexion(Programme::Principal, MotDePasseAccepte, HabillerConnexion)) {
            LibererParametres();
            return 1;
        }
    }
    OuvertureDossierEntreprise();

    int code = 0;
    {
        TFrmPrincipale fenetre;
        fenetre.show();
        code = application.exec();
    }
    LibererParametres();
    return code;
}

} // namespace

int Brenvo_Gestion_TVA(QApplication& application)
{
    TFinSurSignal fin;
    const int code = DemarrageGarde(TexteErreurLancement, [&application, &fin] { return Demarrage(application, fin); });
    // Ended on the system's request: whatever step it reached, that end is the one asked for.
    return fin.Demandee() ? 0 : code;
}
