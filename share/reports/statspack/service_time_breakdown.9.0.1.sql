--| How the CPU time used by the sessions over the interval (service time) splits into parsing, recursive calls
--| (SQL run on behalf of other SQL, such as dictionary lookups and PL/SQL) and other work, in centiseconds: in
--| total, per execution, per transaction and per user call. A large parse share points at hard parsing.
SELECT StatName, time "Service Time Component (cs)", time_exec "Time Per Execution (cs)", time_tran "Time Per Transaction (cs)", time_call "Time Per User Call (cs)" FROM (
SELECT 'CPU Parse' StatName,
       {pkg}.getCPUParse(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time,
       {pkg}.getCPUParsePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_exec,
       {pkg}.getCPUParsePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_tran,
       {pkg}.getCPUParsePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_call
  FROM Dual
UNION ALL
SELECT 'CPU Recursive' StatName,
       {pkg}.getCPURecursive(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time,
       {pkg}.getCPURecursivePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_exec,
       {pkg}.getCPURecursivePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_tran,
       {pkg}.getCPURecursivePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_call
  FROM Dual
UNION ALL
SELECT 'CPU Other' StatName,
       {pkg}.getCPUOther(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time,
       {pkg}.getCPUOtherPerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_exec,
       {pkg}.getCPUOtherPerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_tran,
       {pkg}.getCPUOtherPerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_call
  FROM Dual
UNION ALL
SELECT 'Total' StatName,
       {pkg}.getServiceTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time,
       {pkg}.getServiceTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_exec,
       {pkg}.getServiceTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_tran,
       {pkg}.getServiceTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_call
  FROM Dual
)
