"""Walking a program's AT-SPI tree, as the end-to-end tests' readers do."""
import pyatspi


def find(node, predicate, depth=0):
    if node is None or depth > 30:
        return None
    try:
        if predicate(node):
            return node
        # A list's items are the list's own: not walked, only counted.
        if node.getRole() == pyatspi.ROLE_LIST:
            return None
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), predicate, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None
