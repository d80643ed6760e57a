file(REMOVE_RECURSE
  "libterminal.a"
)
