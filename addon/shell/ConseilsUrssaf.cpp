/*
 * Looks up the advice lines that go with an error code. Each public function picks its table and
 * says whether the lines are quoted, then the shared template Conseils strips the code, searches
 * the table and builds the list. The tables are only read, so calls do not affect one another.
 */
#include "ConseilsUrssaf.h"

namespace {

// One code and its advice. Each element of lignes becomes one line of the result, in the order
// written here.
struct TConseil {
    // Compared as Latin-1 text, exactly and with regard to case; written without quotation marks,
    // since these are removed from the code searched for.
    const char* code;
    QStringList lignes;
};

// Inside an entry a comma starts a new line of advice, while neighbouring literals without a comma
// are joined into one: ERR_DGFIP_R2P_INCONNU has two lines, the first made of two literals.
// Dropping or adding a comma therefore changes the number of lines logged. The quotation marks
// around a whole line are added by Conseils and must not be typed here.
const TConseil ConseilsInscriptionTable[] = {
    {"ERR_DGFIP_R2P_INCONNU",
        {QStringLiteral("Les données saisies \"Civilité\", \"Nom de naissance\", \"Nom d'usage\", \"Prénom(s)\", \"Date de naissance\", \"Pays de "
                        "naissance\" et \"Commune de naissance\" n'ont pas permis aux services fiscaux d'identifier votre client particulier."),
            QStringLiteral("Vérifier les données avec votre client ou demander lui de contacter son centre des impôts afin qu'il puisse vous "
                           "indiquer les éléments par lesquels il est connu de l'administration fiscale.")}},
    {"ERR_DGFIP_IMPOPART_INCONNU",
        {QStringLiteral("Aucune période taxée n'est retournée pour votre client après appel à l'API DGFiP \"ImpotPart\". Votre client ne peut pas "
                        "avoir accès à l'avance immédiate de crédit d'impôt pour la période."),
            QStringLiteral("Rééssayer d'inscrire votre client après le 1er août de cette année ou après le 1er janvier de l'année prochaine.")}},
    {"ERR_CONTACT",
        {QStringLiteral("Vérifiez avec votre client si le numéro de téléphone ou le mail n'ont pas déjà été utilisé pour une autre inscription au "
                        "service de l'avance immédiate")}},
    {"ERR_APPEL_BACO",
        {QStringLiteral("Vérifiez avec votre client si le numéro de téléphone ou le mail n'ont pas déjà été utilisé pour une autre inscription au "
                        "service de l'avance immédiate")}},
    {"ERR_APPEL_BACB",
        {QStringLiteral("Vérifiez que l'IBAN et le BIC saisis correspondent à ce qui vous a été fourni par votre client. Si votre client vous a "
                        "fourni son IBAN/BIC de manière manuscrite, demandez=lui de vous fournir un IBAN/BIC émis par sa banque")}},
};

// ERR_DGFIP_R2P_INCONNU, ERR_DGFIP_IMPOPART_INCONNU and ERR_CONTACT also stand in the registration
// table with their own copy of the text, so a change of wording has to be made in both.
// ERR_FACTURE_DOUBLON is the entry that ConseilsDemandePaiement singles out by name: renaming it
// here alone would bring the quotation marks back around its three lines.
const TConseil ConseilsDemandePaiementTable[] = {
    {"ERR_DATE_FUTUR", {QStringLiteral("La date de début et/ou de fin de la période d'emploi sont dans le futur, veuillez corriger votre facture")}},
    {"ERR_DATE_PAIEMENT_AVANT_EXP",
        {QStringLiteral("La date de début et/ou de fin de la période d'emploi sont antérieures à la date de début de la mise en production (14 juin "
                        "2022), veuillez corriger votre facture")}},
    {"ERR_PERIODE_EMPLOI_MOINS_NON_UNIQUE",
        {QStringLiteral("La date de début et/ou de fin de la période d'emploi sont sur 2 mois calendaires, les dates de prestation doivent être sur "
                        "le même mois), veuillez corriger votre facture")}},
    {"ERR_TOTAL_PRESTATIONS",
        {QStringLiteral(
            "Sélectionnez votre demande de paiement, cliquez sur le bouton \"Modifier\" puis dans le détail de la demande, cliquez sur le bouton "
            "\"Rafraichir\". Terniner en cliquant sur le bouton \"Enregistrer\" puis transmettez à nouveau la demande de paiement")}},
    {"ERR_CODE_NATURE",
        {QStringLiteral("L'absence du code nature indique que vous n'avez pas paramétré vos prestations dans l'application comme étant des "
                        "prestations de services à la personne.")}},
    {"ERR_PARTICULIER_INCONNU",
        {QStringLiteral("Votre client n'a pas activé son compte ou l'activation n'a pas encore été prise en compte par l'Urssaf")}},
    {"ERR_LIEN_PARTICULIER_PRESTATAIRE",
        {QStringLiteral("Les dates de prestations indiquées dans la facture sont antérieures à la date d'activation du compte de votre "
                        "client,veuillez corriger votre facture.")}},
    {"ERR_DGFIP_R2P_INCONNU",
        {QStringLiteral("Les données saisies \"Civilité\", \"Nom de naissance\", \"Nom d'usage\", \"Prénom(s)\", \"Date de naissance\", \"Pays de "
                        "naissance\" et \"Commune de naissance\" n'ont pas permis aux services fiscaux d'identifier votre client particulier."),
            QStringLiteral("Vérifier les données avec votre client ou demander lui de contacter son centre des impôts afin qu'il puisse vous "
                           "indiquer les éléments par lesquels il est connu de l'administration fiscale")}},
    {"ERR_DGFIP_IMPOPART_INCONNU",
        {QStringLiteral("Aucune période taxée n'est retournée pour votre client après appel à l'API DGFiP \"ImpotPart\". Votre client ne peut pas "
                        "avoir accès à l'avance immédiate de crédit d'impôt pour la période."),
            QStringLiteral("Rééssayer d'inscrire votre client après le 1er août de cette année ou après le 1er janvier de l'année prochaine")}},
    {"ERR_CONTACT",
        {QStringLiteral("Vérifiez avec votre client si le numéro de téléphone ou le mail n'ont pas déjà été utilisé pour une autre inscription au "
                        "service de l'avance immédiate")}},
    {"ERR_FACTURE_DOUBLON",
        {QStringLiteral("Cette erreur se produit lorsque lors de la première transmission de la facture, l'API Tiers de prestation n'a pas fourni à "
                        "l'application l'identifiant de la demande de paiement"),
            QStringLiteral("Cependant, votre facture a été correctement envoyée à votre client particulier. L'API Tiers de prestation permet dans sa "
                           "version de juillet 2023 permet de récupérer l'identifiant de la demande de paiement sur la base du numéro de facture."),
            QStringLiteral("Votre facture a été mise à jour avec l'identifiant de la demande récupérée auprès l'Urssaf.")}},
};
// The array is taken by reference so that N follows from the table: an entry can be added without
// updating a count. Guillemets applies to all the lines of the entry found.
template <size_t N> QStringList Conseils(const TConseil (&Table)[N], const QString& Code, bool Guillemets)
{
    // Removes every double quotation mark, not just those at the ends, from a copy; the caller's
    // code keeps its own.
    const QString code = QString(Code).remove(QLatin1Char('"'));
    for (const TConseil& conseil : Table) {
        // The first entry with the code wins, so a second entry with the same code in one table
        // would never be reached.
        if (code != QLatin1String(conseil.code))
            continue;
        QStringList lignes;
        // With Guillemets, the single line of ERR_CONTACT comes out with a quotation mark before
        // and after it; marks already inside a line, as around "Modifier", are left as they are
        // and not doubled.
        for (const QString& ligne : conseil.lignes)
            lignes << (Guillemets ? QLatin1Char('"') + ligne + QLatin1Char('"') : ligne);
        return lignes;
    }
    // An unknown or empty code gives an empty list, so the caller has no line to write and no
    // error to handle.
    return {};
}

} // namespace

QStringList ConseilsInscription(const QString& Code)
{
    return Conseils(ConseilsInscriptionTable, Code, true);
}

QStringList ConseilsDemandePaiement(const QString& Code)
{
    // Stripped here as well because the comparison below needs the bare code: with its marks still
    // on, ERR_FACTURE_DOUBLON would not be recognised and its lines would be quoted. Conseils
    // strips again, which changes nothing.
    const QString code = QString(Code).remove(QLatin1Char('"'));
    return Conseils(ConseilsDemandePaiementTable, code, code != QLatin1String("ERR_FACTURE_DOUBLON"));
}
