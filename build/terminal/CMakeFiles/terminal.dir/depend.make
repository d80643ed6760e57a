# Empty dependencies file for terminal.
# This may be replaced when dependencies are built.
