--| The sizes (MB) of the automatically sized memory components at the begin and end snapshots, the
--| smallest and largest each has had, and its last resize operation. Components that keep growing
--| and shrinking are traded against each other by automatic memory management.
select e.component,
       round(b.current_size / 1048576) "Begin Size (MB)",
       round(e.current_size / 1048576) "End Size (MB)",
       round(e.min_size / 1048576) "Min Size (MB)",
       round(e.max_size / 1048576) "Max Size (MB)",
       round(e.user_specified_size / 1048576) "User Specified (MB)",
       e.oper_count "Resize Operations",
       e.last_oper_type "Last Operation",
       e.last_oper_mode "Last Mode",
       e.last_oper_time "Last Operation Time"
  from dba_hist_mem_dynamic_comp e, dba_hist_mem_dynamic_comp b
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.component(+) = e.component
   and (e.current_size > 0 or e.max_size > 0)
 order by e.component
