/*
 * Initialises the listed items in order, skipping null entries in the vector.
 */
#include "progression/CoinCollectionModal.h"

#include "progression/CoinCollectionItem.h"

namespace glim {

void CoinCollectionModal::Refresh() {
    for (CoinCollectionItem* item : items)
        if (item) item->Init();
}

} // namespace glim
