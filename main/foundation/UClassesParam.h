#pragma once
// The company's settings as the whole program reads them: small objects filled once from the
// settings tables (and the "Chemins" section of the settings store) and kept up to date by the
// settings screens through their setters, so that nobody queries those tables again.
// Constructors read through the principal database (MdBaseFactDev->VaDovuzADO).

#include "Chemins.h"
#include "ProprieteParam.h"

#include <QDateTime>
#include <QString>

#include <memory>

// A Windows colour value: red in the low byte, then green, then blue.
using TColor = qint32;

// A date of these objects: the null QDateTime stands for "no date".
using TDateParam = QDateTime;

class TEntreprise {
public:
    TEntreprise();

    // The clear client secret, decrypted at each call; the field holds CLIENT_SECRET as stored.
    QString WClientSecret() const;
    // Takes CLIENT_SECRET as stored (protected), or an old clear value.
    void SetClientSecret(const QString& Valeur) { FClientSecret = Valeur; }

    PROPRIETE_PARAM(bool, EntAutoEntrepreneur)
    PROPRIETE_PARAM(bool, Accre)
    PROPRIETE_PARAM(bool, PrevLib)
    PROPRIETE_PARAM(TDateParam, DtDebutAct)
    PROPRIETE_PARAM(QString, BanqueDefaut)
    PROPRIETE_PARAM(QString, EntMail)
    PROPRIETE_PARAM(QString, EntRaisoc)
    PROPRIETE_PARAM(int, Activite)
    PROPRIETE_PARAM(QString, ExerciceDefaut)
    PROPRIETE_PARAM(bool, EntDom)
    PROPRIETE_PARAM(bool, EntMgr)
    PROPRIETE_PARAM(QString, EntSIRET)
    PROPRIETE_PARAM(QString, EntSIREN)
    PROPRIETE_PARAM(QString, EntNAF)
    PROPRIETE_PARAM(bool, EnqSatif)
    PROPRIETE_PARAM(bool, InfoTVA)
    PROPRIETE_PARAM(bool, EntCape)
    PROPRIETE_PARAM(QString, EntCapeRaisoc)
    PROPRIETE_PARAM(QString, EntCapeSiege)
    PROPRIETE_PARAM(TDateParam, EntCapeDateFin)
    PROPRIETE_PARAM(bool, SPAgrement)
    PROPRIETE_PARAM(bool, SpAttestation)
    PROPRIETE_PARAM(bool, SpAgrSimple)
    PROPRIETE_PARAM(bool, SpAgrQualite)
    PROPRIETE_PARAM(QString, SpNumAgrSimple)
    PROPRIETE_PARAM(QString, SpNumAgrQualite)
    PROPRIETE_PARAM(TDateParam, SpDateAgrSimple)
    PROPRIETE_PARAM(TDateParam, SpDateAgrQualite)
    PROPRIETE_PARAM(QString, SpIntervenant)
    PROPRIETE_PARAM(QString, NumRCS)
    PROPRIETE_PARAM(QString, NumRM)
    PROPRIETE_PARAM(bool, EntAssPro)
    PROPRIETE_PARAM(QString, EntAssRaisoc)
    PROPRIETE_PARAM(QString, EntAssAdr)
    PROPRIETE_PARAM(QString, EntAssNumcontrat)
    PROPRIETE_PARAM(QString, EntAssCouv)
    PROPRIETE_PARAM(bool, EntAlsace)
    PROPRIETE_PARAM(bool, EntMoselle)
    PROPRIETE_PARAM(bool, EntFormateur)
    PROPRIETE_PARAM(QString, NumFormateur)
    PROPRIETE_PARAM(bool, AssujettiTVA)
    PROPRIETE_PARAM(TDateParam, DateAssujettiTVA)
    PROPRIETE_PARAM(QString, NumTVA)
    PROPRIETE_PARAM(QString, TVADefault)
    PROPRIETE_PARAM(bool, SpConnexionURSSAF)
    PROPRIETE_PARAM(QString, ClientID)
    PROPRIETE_PARAM(bool, SpFacturationMens)
    PROPRIETE_PARAM(int, SpJourFacturation)
    PROPRIETE_PARAM(bool, SpDescriptionSAP)
    PROPRIETE_PARAM(bool, SpCooperativeSAP)
    PROPRIETE_PARAM(bool, SpAssociationSAP)

private:
    void LireEntreprise();
    void LireBanque();
    void LireExercice();
    void LireServPers();

    QString FClientSecret;
};

class TParamGeneraux {
public:
    TParamGeneraux();

    PROPRIETE_PARAM(bool, OpeConfSupp)
    PROPRIETE_PARAM(bool, AppBulleAide)
    PROPRIETE_PARAM(bool, AppMDP)
    PROPRIETE_PARAM(bool, AppCreatCLIAuto)
    PROPRIETE_PARAM(bool, AppAlerteFact)
    PROPRIETE_PARAM(bool, EpureNoteAuto)
    PROPRIETE_PARAM(bool, SvgAuto)
    PROPRIETE_PARAM(bool, SvgAutoFerme)
    PROPRIETE_PARAM(bool, SvgAutoRappel)
    PROPRIETE_PARAM(int, SvgAutoNbJours)
    PROPRIETE_PARAM(TDateParam, SvgDateDernSvg)
    PROPRIETE_PARAM(TDateParam, SvgDateDernRest)
    PROPRIETE_PARAM(bool, AppFraisPort)
    PROPRIETE_PARAM(bool, EcoPart)
    PROPRIETE_PARAM(bool, Escompte)
    PROPRIETE_PARAM(bool, FraisDossier)
    PROPRIETE_PARAM(double, NlTxPen)
    PROPRIETE_PARAM(bool, SousTotFact)
    PROPRIETE_PARAM(bool, PrefCLI)
    PROPRIETE_PARAM(QString, PrefCLIVal)
    PROPRIETE_PARAM(int, PrefCLINb)
    PROPRIETE_PARAM(int, NumDepCLI)
    PROPRIETE_PARAM(bool, ViewProspect)
    PROPRIETE_PARAM(QString, ChoixPeriode)
    PROPRIETE_PARAM(double, PourcAcompte)
    // 3 bars, 11 stacked bars, 5 histogram, 1 lines
    PROPRIETE_PARAM(int, Charttype)
    PROPRIETE_PARAM(bool, GraphCumul)
    PROPRIETE_PARAM(bool, Graph3d)
    PROPRIETE_PARAM(TColor, CouleurFact)
    PROPRIETE_PARAM(TColor, CouleurDev)
    PROPRIETE_PARAM(TColor, CouleurAcp)
    PROPRIETE_PARAM(TColor, CouleurAAv)
    PROPRIETE_PARAM(TColor, CouleurAAc)
    PROPRIETE_PARAM(TColor, CouleurBdC)
    PROPRIETE_PARAM(TColor, CouleurBdCFou)
    PROPRIETE_PARAM(TColor, CouleurContrat)
    PROPRIETE_PARAM(bool, ParamGeneAppli3Dec)
    PROPRIETE_PARAM(bool, MultiLingue)
    PROPRIETE_PARAM(bool, EdtMargeLogo)
    PROPRIETE_PARAM(bool, EdtMargeAdr)
    PROPRIETE_PARAM(bool, SaiManCLICode)
    PROPRIETE_PARAM(bool, SvgLimit)
    PROPRIETE_PARAM(int, SvgLimitJours)
    PROPRIETE_PARAM(bool, DupliCom)
    PROPRIETE_PARAM(bool, DevToFactCom)
    PROPRIETE_PARAM(bool, EdtBordereau)
    PROPRIETE_PARAM(bool, MajCommune)
    PROPRIETE_PARAM(bool, ArtPuUnique)
    PROPRIETE_PARAM(double, TauxMarge)
    PROPRIETE_PARAM(bool, RemFDD)
    PROPRIETE_PARAM(bool, RemFDP)
    PROPRIETE_PARAM(bool, DateEncaissement)
    PROPRIETE_PARAM(bool, ReplaceFichier)
    PROPRIETE_PARAM(bool, CalculAuto)
    PROPRIETE_PARAM(bool, SaisieEnMasse)
    PROPRIETE_PARAM(bool, Famille)
    PROPRIETE_PARAM(bool, SousFamille)
    PROPRIETE_PARAM(bool, SaisieReference)
    PROPRIETE_PARAM(bool, ConfAnnulation)
    PROPRIETE_PARAM(bool, MultiEntites)
    PROPRIETE_PARAM(bool, MasquerTDBOuverture)
    PROPRIETE_PARAM(int, MenuStyle)
    PROPRIETE_PARAM(QString, FontName)
    PROPRIETE_PARAM(bool, FacturerTTC)
    PROPRIETE_PARAM(QString, GestionTVA)
    PROPRIETE_PARAM(QString, RegimeTVA)
    PROPRIETE_PARAM(QString, PeriodeTVA)
    PROPRIETE_PARAM(bool, DateFacture)
    PROPRIETE_PARAM(bool, CalculAutoCompta)
};

class TParamEdt {
public:
    TParamEdt();

    PROPRIETE_PARAM(double, BottomMargin)
    PROPRIETE_PARAM(double, TopMargin)
    PROPRIETE_PARAM(bool, PreImprime)
    PROPRIETE_PARAM(bool, LogoEntreprise)
    PROPRIETE_PARAM(bool, BlockAdresse)
    PROPRIETE_PARAM(bool, MembreCGA)
    PROPRIETE_PARAM(bool, InscritRCS)
    PROPRIETE_PARAM(bool, InscritRM)
    PROPRIETE_PARAM(bool, TVANonApplic)
    PROPRIETE_PARAM(bool, SIRETNAF)
    PROPRIETE_PARAM(bool, Art441)
    PROPRIETE_PARAM(bool, ImpVirement)
    // True to print the French bank details, false for IBAN and BIC.
    PROPRIETE_PARAM(bool, ImpRIBIBAN)
    PROPRIETE_PARAM(bool, AssPro)
    PROPRIETE_PARAM(bool, ImpEnt)
    PROPRIETE_PARAM(bool, ImpAcompte)
    PROPRIETE_PARAM(bool, ImpRglthorsacpt)
    PROPRIETE_PARAM(bool, ImpDateedition)
    PROPRIETE_PARAM(bool, ImpArtlibcourt)
    PROPRIETE_PARAM(QString, ImprimantePDF)
    PROPRIETE_PARAM(bool, UtilImpPDF)
    PROPRIETE_PARAM(bool, ImpNumTVA)
};

// Also sets the eight manual-numbering flags.
class TPrefixe {
public:
    TPrefixe();

    PROPRIETE_PARAM(int, DureeValDevis)
    PROPRIETE_PARAM(int, LgNumFact)
    PROPRIETE_PARAM(int, LgNumDev)
    PROPRIETE_PARAM(int, LgNumFactD)
    PROPRIETE_PARAM(int, LgNumFactAV)
    PROPRIETE_PARAM(int, LgNumFactAA)
    PROPRIETE_PARAM(int, DureeValBdC)
    PROPRIETE_PARAM(int, LgNumBdC)
    PROPRIETE_PARAM(int, LgNumBdCFou)
    PROPRIETE_PARAM(int, LgNumContrat)
    PROPRIETE_PARAM(QString, LibelleDevis)
    PROPRIETE_PARAM(QString, LibelleBC)
    PROPRIETE_PARAM(QString, LibelleCF)
};

class TParamImp {
public:
    TParamImp();

    // "I" direct printing, "P" preview
    PROPRIETE_PARAM(QString, ImpValDef)
    PROPRIETE_PARAM(bool, ImpEnvoiMail)
    PROPRIETE_PARAM(bool, ImpNoirEtBlanc)
    PROPRIETE_PARAM(bool, PDFMentions)
    PROPRIETE_PARAM(bool, PDFNoirEtBlanc)
};

class TParamMEP {
public:
    TParamMEP();

    PROPRIETE_PARAM(bool, MEPTableau)
    PROPRIETE_PARAM(bool, MEPHeader)
    PROPRIETE_PARAM(bool, MEPRecap)
    PROPRIETE_PARAM(bool, MEPModpai)
    PROPRIETE_PARAM(int, MEPChoix)
    PROPRIETE_PARAM(bool, MEPPoliceHeader)
    PROPRIETE_PARAM(bool, MEPVirement)
    PROPRIETE_PARAM(bool, MEPTVA)
};

class TParamTailleLogo {
public:
    TParamTailleLogo();

    PROPRIETE_PARAM(bool, ForcerTaille)
    PROPRIETE_PARAM(int, LogoWidth)
    PROPRIETE_PARAM(int, LogoHeight)
    PROPRIETE_PARAM(QString, CheminLogoOrigine)
};

class TParamScan {
public:
    TParamScan();

    PROPRIETE_PARAM(int, DPI)
    // 0 colour, 1 grey levels
    PROPRIETE_PARAM(int, Intent)
};

// One entity of the company, for the document being printed.
class TParamEntite {
public:
    // An empty name gives the not-found values without reading the database.
    explicit TParamEntite(const QString& Raisoc);

    PROPRIETE_PARAM(bool, Trouvee)
    PROPRIETE_PARAM(QString, EntiteRaisoc)
    PROPRIETE_PARAM(QString, EntWeb)
    PROPRIETE_PARAM(QString, EntMail)
    PROPRIETE_PARAM(TColor, CouleurFact)
    PROPRIETE_PARAM(TColor, CouleurDev)
    PROPRIETE_PARAM(TColor, CouleurAAv)
    PROPRIETE_PARAM(TColor, CouleurAcp)
    PROPRIETE_PARAM(TColor, CouleurAAc)
    PROPRIETE_PARAM(TColor, CouleurBdC)
    PROPRIETE_PARAM(TColor, CouleurBdCFou)
    PROPRIETE_PARAM(TColor, CouleurContrat)
    PROPRIETE_PARAM(QString, ChemLogo)
    PROPRIETE_PARAM(QString, EnteteFactLig1)
    PROPRIETE_PARAM(QString, EnteteFactLig2)
    PROPRIETE_PARAM(QString, EnteteFactLig3)
};

#undef PROPRIETE_PARAM

// The objects the program creates at start, in this order, and frees in the same order.
inline TEntreprise* Entreprise = nullptr;
inline TParamEdt* ParamEdt = nullptr;
inline TParamGeneraux* ParamGeneraux = nullptr;
inline TPrefixe* Prefixe = nullptr;
inline TChemins* Chemins = nullptr;
inline TParamImp* ParamImp = nullptr;
inline TParamMEP* ParamMEP = nullptr;
inline TParamTailleLogo* ParamTailleLogo = nullptr;
inline TParamScan* ParamScan = nullptr;

// The entity of the document being printed; a new one replaces (and frees) the previous one.
inline std::unique_ptr<TParamEntite> ParamEntite;

// Kinds of document numbered by hand: the sales screens then ask the user for the number.
inline bool WSaisieManuelleFA = false;
inline bool WSaisieManuelleDV = false;
inline bool WSaisieManuelleAC = false;
inline bool WSaisieManuelleAV = false;
inline bool WSaisieManuelleAA = false;
inline bool WSaisieManuelleBC = false;
inline bool WSaisieManuelleCF = false;
inline bool WSaisieManuelleCO = false;
// The flag of that kind ("FA", "DV", "BC", "CO", "AV", "AC", "AA", "CF"); false for any other.
bool NumerotationManuelle(const QString& Type);
// Customer codes typed by the user (SAI_MAN_CLI_CODE).
inline bool WSaisieManuelleCodeClient = false;
