#include "Telechargement.h"

#include "TransfertHTTP.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QThread>

#include <algorithm>

namespace {

using TStatut = TTelechargeur::TStatut;

// What the callbacks of one transfer share, on the worker thread.
struct Transfert {
    TTelechargeur* telechargeur;
    const std::atomic_bool* arret;
    QSaveFile* fichier;
    QByteArray debutAttendu;
    QByteArray debut{}; // the body's first bytes, as many as debutAttendu holds
    qint64 silenceMaxMs; // DelaiReseau: a server silent that long has gone
    QElapsedTimer depuis{};
    QElapsedTimer dernierOctet{};
    curl_off_t dernierRecu = 0;
    bool ecritureRefusee = false;
    bool silence = false;
};

size_t Ecrire(char* donnees, size_t taille, size_t nombre, void* contexte)
{
    auto* t = static_cast<Transfert*>(contexte);
    const qint64 octets = qint64(taille * nombre);
    if (t->debut.size() < t->debutAttendu.size())
        t->debut.append(donnees, std::min(octets, qint64(t->debutAttendu.size() - t->debut.size())));
    if (t->fichier->write(donnees, octets) == octets)
        return size_t(octets);
    t->ecritureRefusee = true;
    return 0;
}

int Avancer(void* contexte, curl_off_t total, curl_off_t recu, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfert*>(contexte);
    if (*t->arret)
        return 1;
    // Called again and again while nothing arrives: only a new block is worth a report, and a
    // silence too long ends the transfer as one cut short.
    if (recu == t->dernierRecu) {
        t->silence = t->dernierOctet.hasExpired(t->silenceMaxMs);
        return t->silence ? 1 : 0;
    }
    t->dernierRecu = recu;
    t->dernierOctet.restart();
    const double ecoule = double(t->depuis.elapsed()) / 1000.0;
    const double vitesse = ecoule > 0 ? double(recu) / ecoule : 0;
    const double restant = total > 0 && vitesse > 0 ? double(total - recu) / vitesse : 0;
    Q_EMIT t->telechargeur->Progression(qint64(recu), qint64(total), vitesse, ecoule, restant);
    return 0;
}

TStatut Transferer(TTelechargeur* telechargeur, const QByteArray& url, const QByteArray& agent, const QByteArray& debutAttendu, const QString& chemin,
    const std::atomic_bool& arret)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return TStatut::Echoue;
    CURL* curl = curl_easy_init();
    if (!curl)
        return TStatut::Echoue;
    Transfert t{
        .telechargeur = telechargeur, .arret = &arret, .fichier = &fichier, .debutAttendu = debutAttendu, .silenceMaxMs = DelaiReseau() * 1000};
    PreparerTransfert(curl, url);
    if (!agent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Ecrire);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Avancer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    t.depuis.start();
    t.dernierOctet.start();
    const CURLcode resultat = curl_easy_perform(curl);
    long codeHttp = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &codeHttp);
    curl_easy_cleanup(curl);

    if (resultat == CURLE_OK) {
        // Not committed, the temporary file goes with the QSaveFile.
        const bool attendu = t.debutAttendu.isEmpty() || (codeHttp == 200 && t.debut == t.debutAttendu);
        return attendu && fichier.commit() ? TStatut::Reussi : TStatut::Echoue;
    }
    if (resultat == CURLE_HTTP_RETURNED_ERROR || (resultat == CURLE_ABORTED_BY_CALLBACK && !t.silence) || t.ecritureRefusee)
        return TStatut::Echoue;
    // Without an answer the server was never reached; after one, the transfer broke off.
    return codeHttp > 0 ? TStatut::AvecErreurs : TStatut::Indetermine;
}

} // namespace

TTelechargeur::TTelechargeur(QObject* parent)
    : QObject(parent)
{
}

TTelechargeur::~TTelechargeur()
{
    arret_ = true;
    if (thread_)
        thread_->wait();
}

void TTelechargeur::Demarrer()
{
    if (occupe_)
        return;
    // Once, on this thread, before any transfer thread exists.
    static const bool initialise = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    occupe_ = true;
    arret_ = false;
    if (!initialise || Url.isEmpty() || FichierLocal.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this] { Finir(TStatut::Echoue); }, Qt::QueuedConnection);
        return;
    }
    thread_.reset(QThread::create([this, url = Url.toUtf8(), agent = UserAgent.toUtf8(), debut = DebutAttendu, chemin = FichierLocal] {
        const TStatut statut = Transferer(this, url, agent, debut, chemin, arret_);
        QMetaObject::invokeMethod(
            this, [this, statut] { Finir(statut); }, Qt::QueuedConnection);
    }));
    thread_->start();
}

void TTelechargeur::Arreter()
{
    arret_ = true;
}

void TTelechargeur::Finir(TStatut Statut)
{
    if (thread_)
        thread_->wait();
    thread_.reset();
    occupe_ = false;
    Q_EMIT Termine(Statut);
}
