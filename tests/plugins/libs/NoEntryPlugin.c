/* A shared library without the entry function: not a plug-in. */
int OXNotAPlugin(void);
int OXNotAPlugin(void) { return 7; }
