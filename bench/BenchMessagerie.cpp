// The mailbox of 2,000 mails of 30 KB each (60 MB) read from messages.dat and written back, and
// a folder of 2,000 mails listed in the mailbox window. With BENCH_HOME set, the folder keeps
// messages.dat, accounts.dat and the mails as .eml files in the data folder's "eml".
#include "AppSettings.h"
#include "BaseBench.h"
#include "FListMessage.h"
#include "MessageMail.h"
#include "clMailAccounts.h"
#include "clMailMessageList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

// ChargementBoite and ListeDossier compare their counts with this, so Remplir must put exactly
// this many mails in the inbox.
const int nombreMails = Volume(2000, 20);

// Writes the files that the benchmarks read. False, when the database or a file cannot be opened,
// leaves the mailbox unwritten.
bool Remplir(TBaseBench& Base)
{
    if (!Base.Ouvrir())
        return false;
    // Base64, usual for attachments, makes four characters of three bytes: these 22,528 bytes
    // become 30,040 characters, the 30 KB of a mail.
    QByteArray piece(22 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same bytes at each run, so that timings compare like with like.
    QRandomGenerator aleatoire(73);
    for (char& octet : piece)
        octet = static_cast<char>(aleatoire.bounded(256));
    const QString dossierEml = DossierDonnees() + QStringLiteral("eml/");
    QDir().mkpath(dossierEml);
    QFile fichierPiece(dossierEml + QStringLiteral("piece.bin"));
    if (!fichierPiece.open(QIODevice::WriteOnly))
        return false;
    fichierPiece.write(piece);
    // Closed before the loop so that the bytes are all on disk when the mails attach the file by
    // its name.
    fichierPiece.close();
    TclMailMessageList liste;
    for (int i = 1; i <= nombreMails; ++i) {
        TMessageMail mail;
        mail.DefinirExpediteur(QStringLiteral("Client %1 <client%1@exemple.fr>").arg(i));
        mail.DefinirA(QStringLiteral("moi@exemple.fr"));
        mail.DefinirSujet(QStringLiteral("Commande n° %1 – été").arg(i));
        mail.Construire(QStringLiteral("Bonjour,\nvoici la commande %1.").arg(i),
            QStringLiteral("<p>Bonjour,</p><p>voici la commande %1.</p>").arg(i), {}, {fichierPiece.fileName()});
        TclMailMessageItem* item = liste.Ajouter();
        item->SetMailMessage(mail.Lignes());
        // The status is what ListeDossier selects by; no mail gets msSent, so that folder has none
        // from here.
        item->SetStatus(msInbox);
        item->SetUID(QStringLiteral("uid%1").arg(i));
        QFile eml(dossierEml + QStringLiteral("%1.eml").arg(i, 4, 10, QLatin1Char('0')));
        if (!eml.open(QIODevice::WriteOnly))
            return false;
        // join puts line ends only between the lines, hence the one added after the last.
        eml.write(mail.Lignes().join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
    // Kept until the mails are all built, as each one names it; then only .eml files remain of
    // what was written here.
    QFile::remove(fichierPiece.fileName());
    liste.SaveToFile(TMdMessagerie::FichierMessages());
    TclMailAccounts compte;
    compte.Name = QStringLiteral("Société Test");
    compte.EMail = QStringLiteral("moi@exemple.fr");
    compte.SaveToFile(TMdMessagerie::FichierComptes());
    return true;
}

// The same list is loaded at each iteration, so the count checked at the end holds only if a load
// replaces the mails of the one before.
void ChargementBoite(benchmark::State& state)
{
    TclMailMessageList liste;
    for (auto _ : state)
        liste.LoadFromFile(TMdMessagerie::FichierMessages());
    state.SetLabel("objectif < 1 s");
    if (liste.Count() != nombreMails)
        state.SkipWithError("nombre de messages lus inattendu");
}

void EnregistrementBoite(benchmark::State& state)
{
    TclMailMessageList liste;
    // Read before the loop, so that writing alone is timed; the same mails go back to the file
    // each time.
    liste.LoadFromFile(TMdMessagerie::FichierMessages());
    for (auto _ : state)
        liste.SaveToFile(TMdMessagerie::FichierMessages());
    state.SetLabel("objectif < 1 s");
}

// The inbox listed again, as a change of folder does, once the headers were read a first time.
void ListeDossier(benchmark::State& state)
{
    // Building the window and showing it first stay outside the loop.
    auto* fenetre = new TFrmListMessage;
    fenetre->show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Going through the other folder makes each iteration leave the inbox and enter it again;
        // the label's target covers both changes.
        fenetre->SelectionnerDossier(msSent);
        fenetre->SelectionnerDossier(msInbox);
        QApplication::processEvents();
    }
    // Counted before the window is deleted, since the tree goes with it.
    const int lignes = fenetre->lvMessages->topLevelItemCount();
    delete fenetre;
    state.SetLabel("objectif < 200 ms (les deux changements de dossier)");
    if (lignes != nombreMails)
        state.SkipWithError("nombre de messages listés inattendu");
}

BENCHMARK(ChargementBoite)->Unit(benchmark::kMillisecond);
BENCHMARK(EnregistrementBoite)->Unit(benchmark::kMillisecond);
BENCHMARK(ListeDossier)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Declared here and captured by reference, so the database lives on after Remplir returns,
    // until the benchmarks are done.
    TBaseBench base;
    return LancerBenchmarksFenetres(argc, argv, [&] { return Remplir(base); });
}
