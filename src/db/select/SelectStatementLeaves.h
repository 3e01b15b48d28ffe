// The leaf walk of a WHERE chain: a chain's left side is a leaf, its right
// side the rest, so the walk is a loop.
#pragma once

namespace select_engine {

template <class F> void ForEachLeaf(SelectConstraint* node, F&& f)
{
    while (node) {
        if (node->IsLeaf()) {
            if (!f(*node)) return;
            return;
        }
        if (node->left && !node->left->IsLeaf()) {
            ForEachLeaf(node->left.get(), f);
        } else if (node->left && !f(*node->left)) {
            return;
        }
        node = node->right.get();
    }
}

} // namespace select_engine
