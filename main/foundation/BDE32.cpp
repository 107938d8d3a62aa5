/*
 * Moves the engine settings between the members of TBDE32 and the settings store, and finds the
 * database location there. Each read or write of a key opens the store afresh, so nothing is
 * cached between calls and a change made elsewhere is seen by the next read. Members changed in
 * memory reach the store only through WriteSettings. A store in error raises an exception and no
 * default is used in its place.
 */
#include "BDE32.h"

#include "AppSettings.h"
#include "UClasses.h"

#include <QStringList>

namespace {

const QString SectionMoteur = QStringLiteral("Moteur de base de données/");

const QString CleLocalShare = QStringLiteral("LOCAL SHARE");
const QString CleNetDir = QStringLiteral("NET DIR");
const QString CleMaxBufSize = QStringLiteral("MAXBUFSIZE");
const QString CleMaxFileHandles = QStringLiteral("MAXFILEHANDLES");
const QString CleMemSize = QStringLiteral("MEMSIZE");
const QString CleSharedMemSize = QStringLiteral("SHAREDMEMSIZE");

constexpr qsizetype LongueurMaxValeur = 255;

// A store that cannot be read must not pass for one holding only defaults.
std::unique_ptr<QSettings> OuvrirReglages()
{
    auto registre = OuvrirRegistre();
    if (registre->status() != QSettings::NoError)
        throw ErreurEntreeSortie(QStringLiteral("Impossible de lire les réglages ") + registre->fileName());
    return registre;
}

// The default goes through the same conversion as a stored text, so it must itself be a whole
// number. A stored "48" gives 48, while "48 Ko" or an empty text raises.
int Entier(const TBDE32& moteur, const QString& cle, const QString& defaut)
{
    const QString texte = moteur.ReadValue(cle, defaut);
    bool ok = false;
    const int valeur = texte.toInt(&ok);
    if (!ok)
        throw std::runtime_error((QStringLiteral("Le réglage ") + cle + QStringLiteral(" n'est pas un nombre entier : ") + texte).toStdString());
    return valeur;
}

} // namespace

TBDE32::TBDE32(QObject* owner)
    : QObject(owner)
{
    ReadSettings();
}

QString TBDE32::ReadValue(const QString& cle, const QString& defaut) const
{
    return OuvrirReglages()->value(SectionMoteur + cle, defaut).toString();
}

// The key must match one of the six names exactly, letter case included.
void TBDE32::WriteValue(const QString& cle, const QString& valeur)
{
    const QStringList cles{CleLocalShare, CleNetDir, CleMaxBufSize, CleMaxFileHandles, CleMemSize, CleSharedMemSize};
    if (!cles.contains(cle))
        return;
    auto registre = OuvrirReglages();
    registre->setValue(SectionMoteur + cle, valeur.left(LongueurMaxValeur));
    // Writing is deferred until the sync, so the status tells of a failed write only after it.
    registre->sync();
    if (registre->status() != QSettings::NoError)
        throw ErreurEntreeSortie(QStringLiteral("Impossible d'enregistrer le réglage ") + cle + QStringLiteral(" dans ") + registre->fileName());
}

// Members are filled one after the other: when a number is refused, those before it already hold
// their new values and those after it keep the old ones. The constructor calls this too, so a bad
// number prevents the object from being made.
void TBDE32::ReadSettings()
{
    PdxNetDir = ReadValue(CleNetDir, QStringLiteral("F:\\"));
    // Only the exact text "TRUE" counts as true, which is also what WriteSettings stores.
    LocalShare = ReadValue(CleLocalShare, QStringLiteral("FALSE")) == QStringLiteral("TRUE");
    MaxBufSize = Entier(*this, CleMaxBufSize, QStringLiteral("2048"));
    MaxFileHandles = Entier(*this, CleMaxFileHandles, QStringLiteral("48"));
    MemSize = Entier(*this, CleMemSize, QStringLiteral("16"));
    SharedMemSize = Entier(*this, CleSharedMemSize, QStringLiteral("2048"));
}

void TBDE32::WriteSettings()
{
    WriteValue(CleLocalShare, LocalShare ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    WriteValue(CleNetDir, PdxNetDir);
    WriteValue(CleMaxBufSize, QString::number(MaxBufSize));
    WriteValue(CleMaxFileHandles, QString::number(MaxFileHandles));
    WriteValue(CleMemSize, QString::number(MemSize));
    WriteValue(CleSharedMemSize, QString::number(SharedMemSize));
}

void RechCheminBaseAlias(QString& chemin)
{
    auto registre = OuvrirReglages();
    registre->beginGroup(QStringLiteral("Alias"));
    const QStringList alias = registre->childGroups();
    for (const QString& nom : alias) {
        // The group's own spelling is kept in nom for the read below; the first match in any
        // letter case wins.
        if (nom.toUpper() == QStringLiteral("VADOVUZADO")) {
            chemin = registre->value(nom + QStringLiteral("/SERVER NAME")).toString();
            return;
        }
    }
    chemin = DossierDonnees() + QStringLiteral("RAVOZEZU.GDB");
}
