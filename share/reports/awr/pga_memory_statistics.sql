--| The PGA statistics at the begin and end snapshots: the aggregate target, the automatic target
--| derived from it, memory allocated and in use, the work area totals and the over-allocation count,
--| with the change in percent. A growing over-allocation count means the target is set too low for
--| the sessions' needs.
select e.name,
       b.value "Begin Value",
       e.value "End Value",
       decode(nvl(b.value, 0), 0, null, 100 * (e.value - b.value) / b.value) "Percent Difference"
  from dba_hist_pgastat e, dba_hist_pgastat b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.name(+) = e.name
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
 order by e.name
