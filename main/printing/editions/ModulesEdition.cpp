/*
 * Turns the global module pointers into references and throws std::logic_error when one is null,
 * so callers need no check.
 */
#include "ModulesEdition.h"

#include "MArticles.h"
#include "MClient.h"

#include <stdexcept>

TMdArticles& ModuleArticles()
{
    if (MdArticles == nullptr)
        throw std::logic_error("Le module des articles n'est pas ouvert");
    return *MdArticles;
}

TMdClient& ModuleClient()
{
    if (MdClient == nullptr)
        throw std::logic_error("Le module des clients n'est pas ouvert");
    return *MdClient;
}
