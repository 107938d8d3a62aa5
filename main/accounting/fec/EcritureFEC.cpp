#include "EcritureFEC.h"

#include "Database.h"
#include "FbClient.h"
#include "Iso885915.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

const QStringList ColonnesFEC = {QStringLiteral("JournalCode"), QStringLiteral("JournalLib"), QStringLiteral("EcritureNum"),
    QStringLiteral("EcritureDate"), QStringLiteral("CompteNum"), QStringLiteral("CompteLib"), QStringLiteral("CompAuxNum"),
    QStringLiteral("CompAuxLib"), QStringLiteral("PieceRef"), QStringLiteral("PieceDate"), QStringLiteral("EcritureLib"), QStringLiteral("Debit"),
    QStringLiteral("Credit"), QStringLiteral("EcritureLet"), QStringLiteral("DateLet"), QStringLiteral("ValidDate"), QStringLiteral("Montantdevise"),
    QStringLiteral("Idevise")};

// The journal RP holds the closing lines, which the FEC leaves out; the end bound takes the whole
// last day. The labels of journals, accounts, customers and suppliers are looked up in memory:
// those tables are small, and joining them to every line would cost more than the lines' own read.
// The opening entries (journal AN) are read apart: each comes first in its year, whatever its
// number, and the other lines keep the key's order, read without a sort.
namespace {

QString SqlFEC(const char* Journaux)
{
    return QStringLiteral("SELECT T.ID_EXERCICE, T.ID, T.JOURNAL, CAST(T.DATE_PIECE AS DATE), T.CODE_COMPTE, T.DF_NUM, T.NATURE, T.MONTANT_DEBIT, "
                          "T.MONTANT_CREDIT, T.CLI_CODE, T.FOU_CODE, CAST(T.VALIDDATE AS DATE) "
                          "FROM TRANSFERT_COMPTA T "
                          "WHERE %1 AND T.DATE_PIECE >= :DEBUT AND T.DATE_PIECE < :LENDEMAIN "
                          "ORDER BY T.ID_EXERCICE, T.ID, T.ORDER_ID")
        .arg(QLatin1String(Journaux));
}

} // namespace

const QString SqlLignesFEC = SqlFEC("(T.JOURNAL IS NULL OR T.JOURNAL NOT IN ('RP', 'AN'))");
const QString SqlOuverturesFEC = SqlFEC("T.JOURNAL = 'AN'");

namespace {

enum Colonne { cExercice, cId, cJournal, cDate, cCompte, cPiece, cNature, cDebit, cCredit, cClient, cFournisseur, cValidation };

using TLibelles = QHash<QString, QString>;

// Code and label of every row that Sql reads.
TLibelles Libelles(fb::Attachment& Attachement, fb::Transaction& Lecture, const QString& Sql)
{
    TLibelles libelles;
    fb::Statement lecture(Attachement, Lecture, Sql);
    lecture.execute();
    while (lecture.fetch())
        libelles.insert(lecture.value(0).toString(), lecture.value(1).toString());
    return libelles;
}

// How a failure names the entry at fault.
QString NomEcriture(int Exercice, int Id, const QString& Piece)
{
    return QStringLiteral("l'écriture %1 de l'exercice %2 (pièce %3)").arg(Id).arg(Exercice).arg(Piece);
}

[[noreturn]] void Echec(const QString& Raison)
{
    throw EGenerationFEC(EchecGenerationFEC + Raison);
}

// Amounts in cents: those already on the cent (every posted line) without the decimal text of
// arrondi, which the others go through.
qint64 Centimes(double Montant)
{
    if (!std::isfinite(Montant) || std::abs(Montant) > 1e15)
        Echec(QStringLiteral("un montant est hors des limites"));
    const double c = Montant * 100.0;
    const double r = std::round(c);
    if (std::abs(c - r) < 1e-6)
        return static_cast<qint64>(r);
    return std::llround(arrondi(Montant, 2) * 100.0);
}

void AjouterCentimes(QByteArray& Octets, qint64 Valeur)
{
    if (Valeur < 0) {
        Octets.append('-');
        Valeur = -Valeur;
    }
    Octets.append(QByteArray::number(Valeur / 100));
    Octets.append(',');
    Octets.append(static_cast<char>('0' + Valeur % 100 / 10));
    Octets.append(static_cast<char>('0' + Valeur % 10));
}

void AjouterDate(QByteArray& Octets, const QDate& D)
{
    if (!D.isValid())
        return;
    const int chiffres = (D.year() % 10000) * 10000 + D.month() * 100 + D.day();
    char texte[8];
    for (int i = 7, reste = chiffres; i >= 0; --i, reste /= 10)
        texte[i] = static_cast<char>('0' + reste % 10);
    Octets.append(texte, 8);
}

// One line of the two files, built side by side: the same fields, with their own separator; a
// text loses its tabs and line ends, and ";" too in the .csv.
class TLigneFEC {
public:
    QByteArray Txt;
    QByteArray Csv;

    void Debut()
    {
        Txt.clear();
        Csv.clear();
        premier_ = true;
    }
    void Texte(const QString& Valeur)
    {
        Separer();
        const qsizetype debut = Txt.size();
        AjouterIso885915(Txt, Valeur);
        for (qsizetype i = debut; i < Txt.size(); ++i) {
            char& c = Txt[i];
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                c = ' ';
            Csv.append(c == ';' ? ' ' : c);
        }
    }
    void Octets(const QByteArray& Valeur)
    {
        Separer();
        Txt.append(Valeur);
        Csv.append(Valeur);
    }
    void Date(const QDate& D)
    {
        Separer();
        AjouterDate(Txt, D);
        AjouterDate(Csv, D);
    }
    void Montant(qint64 Valeur)
    {
        Separer();
        AjouterCentimes(Txt, Valeur);
        AjouterCentimes(Csv, Valeur);
    }
    void Fin()
    {
        Txt.append("\r\n");
        Csv.append("\r\n");
    }

private:
    void Separer()
    {
        if (!premier_) {
            Txt.append('\t');
            Csv.append(';');
        }
        premier_ = false;
    }
    bool premier_ = true;
};

// A file written through one buffer under a temporary name, which takes its own name at Valider
// only; dropped otherwise.
class TFichierFEC {
public:
    explicit TFichierFEC(const QString& Chemin)
        : fichier_(Chemin)
    {
        if (!fichier_.open(QIODevice::WriteOnly))
            Echec(QStringLiteral("impossible de créer le fichier %1 (%2)").arg(QDir::toNativeSeparators(Chemin), fichier_.errorString()));
        tampon_.reserve(Taille + 4096);
    }
    void Ecrire(const QByteArray& Octets)
    {
        tampon_.append(Octets);
        if (tampon_.size() >= Taille)
            Vider();
    }
    void Valider()
    {
        Vider();
        if (!fichier_.commit())
            EchecEcriture();
    }

private:
    static constexpr qsizetype Taille = 1 << 20;
    void Vider()
    {
        if (!tampon_.isEmpty() && fichier_.write(tampon_) != tampon_.size())
            EchecEcriture();
        tampon_.clear();
    }
    [[noreturn]] void EchecEcriture()
    {
        Echec(QStringLiteral("impossible d'écrire le fichier %1 (%2)").arg(QDir::toNativeSeparators(fichier_.fileName()), fichier_.errorString()));
    }
    QSaveFile fichier_;
    QByteArray tampon_;
};

struct TLigneLue {
    QString Journal;
    QString LibJournal;
    QDate Date;
    QString Compte;
    QString LibCompte;
    QString AuxNum;
    QString AuxLib;
    QString Piece;
    QString Nature;
    qint64 Debit = 0;
    qint64 Credit = 0;
    QDate Validation;
};

// CompAuxNum and CompAuxLib of a customer (411) or supplier (401) line in the chosen format.
void Auxiliaire(TLigneLue& Ligne, int Format, const QString& Code, const QString& Nom, bool Client)
{
    const std::optional<QString> prefixe = PrefixeAuxiliaire(Format, Client);
    if (Code.isEmpty() || !prefixe)
        return;
    Ligne.AuxNum = *prefixe + Code;
    Ligne.AuxLib = *prefixe + Nom;
}

// The entry being read: its lines are written once it is whole and holds together.
class TEcritureEnCours {
public:
    TEcritureEnCours(TFichierFEC& Txt, TFichierFEC& Csv)
        : txt_(Txt)
        , csv_(Csv)
    {
    }

    bool Meme(int Exercice, int Id) const { return !lignes_.empty() && Exercice == exercice_ && Id == id_; }
    void Commencer(int Exercice, int Id)
    {
        exercice_ = Exercice;
        id_ = Id;
        lignes_.clear();
    }
    std::vector<TLigneLue>& Lignes() { return lignes_; }

    // Checks the entry, then writes its lines under the next number.
    void Ecrire()
    {
        if (lignes_.empty())
            return;
        const TLigneLue& premiere = lignes_.front();
        const auto nom = [&] { return NomEcriture(exercice_, id_, premiere.Piece); };
        if (premiere.Piece.trimmed().isEmpty())
            Echec(QStringLiteral("l'écriture %1 de l'exercice %2 n'a pas de numéro de pièce").arg(id_).arg(exercice_));
        qint64 debit = 0;
        qint64 credit = 0;
        for (const TLigneLue& l : lignes_) {
            if (l.Journal != premiere.Journal)
                Echec(nom() + QStringLiteral(" est passée dans plusieurs journaux"));
            if (l.Date != premiere.Date)
                Echec(nom() + QStringLiteral(" porte plusieurs dates"));
            if (l.Piece != premiere.Piece)
                Echec(nom() + QStringLiteral(" porte plusieurs numéros de pièce"));
            debit += l.Debit;
            credit += l.Credit;
        }
        if (debit != credit) {
            QByteArray d;
            QByteArray c;
            AjouterCentimes(d, debit);
            AjouterCentimes(c, credit);
            Echec(nom() + QStringLiteral(" n'est pas équilibrée (débit %1, crédit %2)").arg(QString::fromLatin1(d), QString::fromLatin1(c)));
        }
        const QByteArray numero = QByteArray::number(++numero_);
        for (const TLigneLue& l : lignes_) {
            ligne_.Debut();
            ligne_.Texte(l.Journal);
            ligne_.Texte(l.LibJournal);
            ligne_.Octets(numero);
            ligne_.Date(l.Date);
            ligne_.Texte(l.Compte);
            ligne_.Texte(l.LibCompte);
            ligne_.Texte(l.AuxNum);
            ligne_.Texte(l.AuxLib);
            ligne_.Texte(l.Piece);
            ligne_.Date(l.Date);
            ligne_.Texte(l.Nature);
            ligne_.Montant(l.Debit);
            ligne_.Montant(l.Credit);
            ligne_.Octets({});
            ligne_.Octets({});
            ligne_.Date(l.Validation);
            ligne_.Octets({});
            ligne_.Octets({});
            ligne_.Fin();
            txt_.Ecrire(ligne_.Txt);
            csv_.Ecrire(ligne_.Csv);
        }
        lignesEcrites_ += qint64(lignes_.size());
        lignes_.clear();
    }

    int Numero() const { return numero_; }
    qint64 LignesEcrites() const { return lignesEcrites_; }

private:
    TFichierFEC& txt_;
    TFichierFEC& csv_;
    TLigneFEC ligne_;
    std::vector<TLigneLue> lignes_;
    int exercice_ = 0;
    int id_ = 0;
    int numero_ = 0;
    qint64 lignesEcrites_ = 0;
};

} // namespace

std::optional<QString> PrefixeAuxiliaire(int Format, bool Client)
{
    // The prefixes of the formats 1 to 4: a customer's, a supplier's.
    static constexpr std::array<std::pair<const char*, const char*>, 4> Prefixes = {{{"411", "401"}, {"C", "F"}, {"0", "9"}, {"9", "0"}}};
    if (Format < 0 || Format > int(Prefixes.size()))
        return std::nullopt;
    return Format == 0 ? QString() : QString::fromLatin1(Client ? Prefixes[Format - 1].first : Prefixes[Format - 1].second);
}

QString NomFichierFEC(const QString& Siren, const QDate& Fin, const QString& Extension)
{
    return QString(Siren).remove(QLatin1Char(' ')) + QStringLiteral("FEC") + Fin.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('.') + Extension;
}

QByteArray MontantFEC(double Montant)
{
    QByteArray octets;
    AjouterCentimes(octets, Centimes(Montant));
    return octets;
}

TEcritureFEC::TEcritureFEC(TDatabase& Base)
    : base_(Base)
{
}

QString TEcritureFEC::CheminTxt(const TParametresFEC& Parametres)
{
    return QDir(Parametres.Dossier).filePath(NomFichierFEC(Parametres.Siren, Parametres.Fin, QStringLiteral("txt")));
}

QString TEcritureFEC::CheminCsv(const TParametresFEC& Parametres)
{
    return QDir(Parametres.Dossier).filePath(NomFichierFEC(Parametres.Siren, Parametres.Fin, QStringLiteral("csv")));
}

TResultatFEC TEcritureFEC::Ecrire(const TParametresFEC& Parametres)
{
    if (QString(Parametres.Siren).remove(QLatin1Char(' ')).isEmpty())
        throw EGenerationFEC(SirenManquant);
    if (!Parametres.Debut.isValid() || !Parametres.Fin.isValid())
        Echec(QStringLiteral("la période n'est pas renseignée"));
    if (Parametres.Fin < Parametres.Debut)
        Echec(QStringLiteral("la date de fin est antérieure à la date de début"));
    TResultatFEC resultat;
    resultat.CheminTxt = CheminTxt(Parametres);
    resultat.CheminCsv = CheminCsv(Parametres);
    if (!QDir().mkpath(Parametres.Dossier))
        Echec(QStringLiteral("impossible de créer le répertoire %1").arg(QDir::toNativeSeparators(Parametres.Dossier)));
    try {
        TFichierFEC txt(resultat.CheminTxt);
        TFichierFEC csv(resultat.CheminCsv);
        TLigneFEC entete;
        for (const QString& colonne : ColonnesFEC)
            entete.Texte(colonne);
        entete.Fin();
        txt.Ecrire(entete.Txt);
        csv.Ecrire(entete.Csv);

        fb::Attachment& attachement = base_.Attachment();
        const auto lecture = attachement.startTransaction(true);
        const TLibelles journaux = Libelles(attachement, *lecture, QStringLiteral("SELECT JOURNAL, LIBELLE_JOURNAL FROM JOURNAUX"));
        const TLibelles comptes = Libelles(attachement, *lecture, QStringLiteral("SELECT NUMERO, NOM_A_AFFICHER FROM PLAN_COMPTABLE"));
        TLibelles clients;
        TLibelles fournisseurs;
        if (Parametres.FormatAuxiliaire >= 0) {
            clients = Libelles(attachement, *lecture, QStringLiteral("SELECT CLI_CODE, CLI_RAISOC FROM CLIENT"));
            fournisseurs = Libelles(attachement, *lecture, QStringLiteral("SELECT FOU_CODE, FOU_RAISOC FROM FOURNISSEUR"));
        }
        const auto lier = [&](fb::Statement& Requete) {
            Requete.bind(QStringLiteral("DEBUT"), Parametres.Debut.startOfDay());
            Requete.bind(QStringLiteral("LENDEMAIN"), Parametres.Fin.addDays(1).startOfDay());
            Requete.execute();
        };
        // The opening entries, few, are read first and each goes before its year's other lines.
        std::vector<QVariantList> ouvertures;
        {
            fb::Statement an(attachement, *lecture, SqlOuverturesFEC);
            lier(an);
            while (an.fetch()) {
                QVariantList& ligne = ouvertures.emplace_back();
                for (int c = 0; c <= cValidation; ++c)
                    ligne << an.value(c);
            }
        }
        TEcritureEnCours ecriture(txt, csv);
        const auto traiter = [&](const auto& valeur) {
            const qint64 debit = Centimes(valeur(cDebit).toDouble());
            const qint64 credit = Centimes(valeur(cCredit).toDouble());
            if (debit == 0 && credit == 0)
                return;
            const QVariant validation = valeur(cValidation);
            if (validation.isNull())
                throw EGenerationFEC(PeriodeNonValidee);
            const int exercice = valeur(cExercice).toInt();
            const int id = valeur(cId).toInt();
            if (!ecriture.Meme(exercice, id)) {
                ecriture.Ecrire();
                ecriture.Commencer(exercice, id);
            }
            TLigneLue& l = ecriture.Lignes().emplace_back();
            l.Journal = valeur(cJournal).toString();
            l.Date = valeur(cDate).toDate();
            l.Compte = valeur(cCompte).toString();
            l.Piece = valeur(cPiece).toString();
            l.Nature = valeur(cNature).toString();
            l.Debit = debit;
            l.Credit = credit;
            l.Validation = validation.toDate();
            const auto journal = journaux.constFind(l.Journal);
            if (journal == journaux.cend())
                Echec(QStringLiteral("le journal %1 de %2 n'existe pas").arg(l.Journal, NomEcriture(exercice, id, l.Piece)));
            l.LibJournal = *journal;
            const auto compte = comptes.constFind(l.Compte);
            if (compte == comptes.cend())
                Echec(QStringLiteral("le compte %1 de %2 n'existe pas dans le plan comptable").arg(l.Compte, NomEcriture(exercice, id, l.Piece)));
            l.LibCompte = *compte;
            if (Parametres.FormatAuxiliaire >= 0) {
                if (l.Compte.startsWith(QStringLiteral("411"))) {
                    const QString code = valeur(cClient).toString();
                    Auxiliaire(l, Parametres.FormatAuxiliaire, code, clients.value(code), true);
                } else if (l.Compte.startsWith(QStringLiteral("401"))) {
                    const QString code = valeur(cFournisseur).toString();
                    Auxiliaire(l, Parametres.FormatAuxiliaire, code, fournisseurs.value(code), false);
                }
            }
        };
        std::size_t ouverture = 0;
        const auto ouvrir = [&](int Jusqua) {
            for (; ouverture < ouvertures.size() && ouvertures[ouverture][cExercice].toInt() <= Jusqua; ++ouverture)
                traiter([&l = ouvertures[ouverture]](int c) { return l[c]; });
        };
        fb::Statement lignes(attachement, *lecture, SqlLignesFEC);
        lier(lignes);
        while (lignes.fetch()) {
            ouvrir(lignes.value(cExercice).toInt());
            traiter([&lignes](int c) { return lignes.value(c); });
        }
        ouvrir(std::numeric_limits<int>::max());
        ecriture.Ecrire();
        lecture->commit();
        // A file of nothing but its header is no FEC: the administration refuses it.
        if (ecriture.Numero() == 0)
            throw EGenerationFEC(PeriodeVide);
        txt.Valider();
        csv.Valider();
        resultat.Ecritures = ecriture.Numero();
        resultat.Lignes = ecriture.LignesEcrites();
    } catch (const EGenerationFEC&) {
        throw;
    } catch (const std::exception& e) {
        Echec(TexteErreur(e));
    }
    return resultat;
}
